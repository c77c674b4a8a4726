# Wraps CMake: the README's two commands, and the benchmarks.
SANITIZE ?= 0
# The sanitized build keeps its own folder, so that it never replaces the normal one.
BUILD ?= $(if $(filter 1,$(SANITIZE)),build-asan,build)
DEMO ?= demo
CMAKE_FLAGS := -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSANITIZE=$(if $(filter 1,$(SANITIZE)),ON,OFF)
# Worktrees side by side share compiled objects through ccache (CMake picks it up when it is
# installed, after `deps`).
export CCACHE_BASEDIR ?= $(abspath $(CURDIR)/..)

.PHONY: all deps deps-pruebas configure build demo test bench fuzz format clean package

all: build

# What building and running the program needs (make demo), and what the tests add.
deps:
	@scripts/instalar-dependencias demo
deps-pruebas:
	@scripts/instalar-dependencias pruebas

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j$$(nproc)

# The demo needs the program only; `make test` builds the rest on the same objects.
demo: configure
	@cmake --build $(BUILD) -j$$(nproc) --target verificador
	@scripts/ejecutar-demo $(BUILD)/src/verificador $(DEMO)

# The tests' tools before CMake looks for them (the probe's X11 extensions, clang).
test: deps-pruebas build
	@scripts/ejecutar-pruebas $(BUILD)

bench: deps-pruebas configure
	@cmake --build $(BUILD) -j$$(nproc) --target verificador verificador_bench verificador_bench_pantalla \
		verificador_sonda_pantalla
	@bench/ejecutar $(BUILD)

fuzz: deps-pruebas
	@scripts/ejecutar-fuzz

# The Debian package of the program the tests ran: build/verificador_VERSION_amd64.deb.
package: deps-pruebas build
	@cmake --build $(BUILD) --target package

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD)
