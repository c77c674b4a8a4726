# Debian's hardening flags (stack protector, fortified functions, format checks, full RELRO,
# immediate binding; PIE is the compiler's default) on every target, taken from
# dpkg-buildflags as a Debian package build would. Optimisation, debug information and path
# maps stay the build type's.
function(flags_de_dpkg variable out)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                dpkg-buildflags --get ${variable}
        OUTPUT_VARIABLE texto OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(lista UNIX_COMMAND "${texto}")
    list(FILTER lista EXCLUDE REGEX "^-(g|O[0-9s]?|f(file|debug|macro)-prefix-map=.*)$")
    set(${out} ${lista} PARENT_SCOPE)
endfunction()

flags_de_dpkg(CPPFLAGS preprocesador)
flags_de_dpkg(CXXFLAGS compilador)
flags_de_dpkg(LDFLAGS enlazador)
target_compile_options(verificador_flags INTERFACE ${preprocesador} ${compilador})
target_link_options(verificador_flags INTERFACE ${enlazador})
message(STATUS "Hardening: ${preprocesador} ${compilador} ${enlazador}")
