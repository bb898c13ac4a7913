# The libraries of the browser build, under the names the native build gets
# from pkg-config and CMake's finders. TOBBLE_WEB_PREFIX is the WebAssembly
# prefix that scripts/web-deps.sh builds (static libraries and headers).
set(TOBBLE_WEB_PREFIX "" CACHE PATH "Prefix holding the libraries built for WebAssembly")
if(NOT EXISTS "${TOBBLE_WEB_PREFIX}/include/SDL2/SDL.h")
  message(FATAL_ERROR "TOBBLE_WEB_PREFIX ('${TOBBLE_WEB_PREFIX}') holds no SDL2; run scripts/build-web.sh")
endif()

function(tobble_web_library name)
  set(paths "")
  foreach(library IN LISTS ARGN)
    set(path "${TOBBLE_WEB_PREFIX}/lib/lib${library}.a")
    if(NOT EXISTS "${path}")
      message(FATAL_ERROR "no ${path}; run scripts/web-deps.sh")
    endif()
    list(APPEND paths "${path}")
  endforeach()
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${TOBBLE_WEB_PREFIX}/include;${TOBBLE_WEB_PREFIX}/include/SDL2"
    INTERFACE_LINK_LIBRARIES "${paths}")
endfunction()

tobble_web_library(PkgConfig::SDL2 SDL2)
tobble_web_library(PkgConfig::SDL2_IMAGE SDL2_image)
tobble_web_library(PkgConfig::SDL2_MIXER SDL2_mixer)
tobble_web_library(PkgConfig::SDL2_TTF SDL2_ttf freetype)
tobble_web_library(PkgConfig::PUGIXML pugixml)
tobble_web_library(ZLIB::ZLIB z)
# WebGL is Emscripten's own; the page runs no threads.
add_library(PkgConfig::GLESV2 INTERFACE IMPORTED GLOBAL)
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
foreach(library SDL2_IMAGE SDL2_MIXER SDL2_TTF)
  set_property(TARGET PkgConfig::${library} APPEND PROPERTY INTERFACE_LINK_LIBRARIES PkgConfig::SDL2)
endforeach()

# The code of every page and of the benchmarks' harness is compiled alike
# (the harness's figures stand for the game's): WebAssembly SIMD, which lets
# the compiler vectorise the particle and skeletal loops and the CSV scanner
# use its vector kernel. The page tells a browser without SIMD that it is too
# old (index.html). Sign extension and saturating float conversions, which
# the same browsers run, stay off: they made none of the game's loops faster.
# Position-dependent code, since a page links one module. The optimisation
# level is the web preset's: -O2, as fast as -O3 on the benchmarks' loops and
# smaller, linked at -O3, whose pass over the module and its script makes
# both smaller still.
set(CMAKE_POSITION_INDEPENDENT_CODE OFF)
add_compile_options(-msimd128)
add_link_options(-msimd128)
