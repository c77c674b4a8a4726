# Wraps CMake: the README's two commands, and the benchmarks.
SANITIZE ?= 0
# The sanitized build keeps its own folder, so that it never replaces the normal one.
BUILD ?= $(if $(filter 1,$(SANITIZE)),build-asan,build)
DEMO ?= demo
CMAKE_FLAGS := -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSANITIZE=$(if $(filter 1,$(SANITIZE)),ON,OFF)
# Worktrees side by side share compiled objects through ccache.
export CCACHE_BASEDIR ?= $(abspath $(CURDIR)/..)
ifneq ($(shell command -v ccache 2>/dev/null),)
CMAKE_FLAGS += -DCMAKE_CXX_COMPILER_LAUNCHER=ccache
endif

.PHONY: all deps build demo test bench fuzz format clean package

all: build

deps:
	@scripts/instalar-dependencias

build: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD) -j$$(nproc)

demo: build
	@scripts/ejecutar-demo $(BUILD)/src/verificador $(DEMO)

test: build
	@scripts/ejecutar-pruebas $(BUILD)

bench: build
	@cmake --build $(BUILD) --target verificador_bench verificador_bench_pantalla
	@bench/ejecutar $(BUILD)

fuzz: deps
	@scripts/ejecutar-fuzz

# The Debian package of the program the tests ran: build/verificador_VERSION_amd64.deb.
package: build
	@cmake --build $(BUILD) --target package

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD)
