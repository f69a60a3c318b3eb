# The web build of the game (emcmake, scripts/build-web): the same sources compiled by
# emscripten into a page that draws with WebGL 2. Included by the root CMakeLists.txt right
# after project(); outside an emscripten build it does nothing.
#
# Before the root file looks for its libraries, this points every one of those look-ups at
# the web builds made by scripts/setup-web, so the root file's targets (SDL2::SDL2,
# PkgConfig::ZT_BULLET, ...) resolve to them unchanged. At the end of the configure run it
# turns the `zedtown` executable into the page (zedtown.html, .js, .wasm, .data).
if(NOT EMSCRIPTEN)
  return()
endif()

set(ZEDTOWN_WEB_DEPS "" CACHE FILEPATH
  "The deps-<hash>.cmake that scripts/setup-web writes into its cache and prints")
if(NOT EXISTS "${ZEDTOWN_WEB_DEPS}")
  message(FATAL_ERROR "zedtown web: no libraries file '${ZEDTOWN_WEB_DEPS}': configure with -DZEDTOWN_WEB_DEPS=<the path scripts/setup-web prints> (scripts/build-web does)")
endif()
include("${ZEDTOWN_WEB_DEPS}")
foreach(lib SDL2 SDL2_MIXER IMGUI BULLET SQLITE3 LIBSODIUM)
  if(NOT IS_DIRECTORY "${ZEDTOWN_WEB_${lib}_PREFIX}")
    message(FATAL_ERROR "zedtown web: no web build of ${lib} (${ZEDTOWN_WEB_${lib}_PREFIX}): run scripts/setup-web")
  endif()
endforeach()

# The page runs the game; tests and benchmarks run natively.
set(ZEDTOWN_BUILD_TESTS OFF)
set(ZEDTOWN_BUILD_BENCH OFF)

# No exceptions: nothing in the game catches one (the JSON reader hears of bad data from
# the parser itself), and this emscripten could only catch them through JavaScript, which
# wraps every call that might throw. A throw that cannot be caught ends the game, as it
# would natively.
add_compile_options(-fno-exceptions)
add_link_options(-fno-exceptions)
# Optimised for size: the page is downloaded at every first visit, and the game's frame is
# the driver's work far more than its own code's (bench/run has both figures).
set(ZEDTOWN_WEB_OPT "Oz" CACHE STRING "emcc's optimisation level for the page's code (O2, O3, Os, Oz)")
set_property(CACHE ZEDTOWN_WEB_OPT PROPERTY STRINGS O2 O3 Os Oz)
foreach(lang C CXX)
  set(CMAKE_${lang}_FLAGS_RELEASE "-${ZEDTOWN_WEB_OPT} -DNDEBUG")
endforeach()
set(CMAKE_EXE_LINKER_FLAGS_RELEASE "-${ZEDTOWN_WEB_OPT}")
# The game keeps RTTI (components are found by dynamic_cast and typeid), but std::function
# need not: libc++'s own switch leaves out its target() and target_type(), whose type
# names of every lambda held (long, nested templates) are most of the wasm's data.
add_compile_definitions(_LIBCPP_NO_RTTI)
# This clang warns that the coroutine support of this libc++ (13) will go in a later clang;
# it is the only support that libc++ has (see platform/core/Coroutine.h).
add_compile_options(-Wno-deprecated-experimental-coroutine)
# The renderer and the UI pick their shader dialect by this: GLES 3.0 is WebGL 2.
add_compile_definitions(ZEDTOWN_GLES)

set(_zt_web_prefixes
  "${ZEDTOWN_WEB_SDL2_PREFIX}" "${ZEDTOWN_WEB_SDL2_MIXER_PREFIX}" "${ZEDTOWN_WEB_IMGUI_PREFIX}"
  "${ZEDTOWN_WEB_BULLET_PREFIX}" "${ZEDTOWN_WEB_SQLITE3_PREFIX}" "${ZEDTOWN_WEB_LIBSODIUM_PREFIX}")
list(APPEND CMAKE_FIND_ROOT_PATH ${_zt_web_prefixes})

# pkg-config (libsodium, bullet, imgui, SDL2_mixer) reads only the web builds' .pc files.
set(_zt_pc_path)
foreach(prefix ${_zt_web_prefixes})
  list(APPEND _zt_pc_path "${prefix}/lib/pkgconfig")
endforeach()
# On the web, GL is emscripten's own WebGL 2 library, linked by the flags below: the
# client's libepoxy requirement is met by an empty package of that name.
set(_zt_web_cfg "${CMAKE_BINARY_DIR}/web-config")
file(WRITE "${_zt_web_cfg}/pkgconfig/epoxy.pc"
  "Name: epoxy\nDescription: OpenGL ES 3.0 over WebGL 2 (emscripten's GL library)\nVersion: 1.5.10\nCflags:\nLibs:\n")
list(APPEND _zt_pc_path "${_zt_web_cfg}/pkgconfig")
string(REPLACE ";" ":" _zt_pc_path "${_zt_pc_path}")
set(ENV{PKG_CONFIG_PATH} "${_zt_pc_path}")
set(ENV{PKG_CONFIG_LIBDIR} "${_zt_pc_path}")

set(SDL2_DIR "${ZEDTOWN_WEB_SDL2_PREFIX}/lib/cmake/SDL2" CACHE PATH "" FORCE)
set(SQLite3_INCLUDE_DIR "${ZEDTOWN_WEB_SQLITE3_PREFIX}/include" CACHE PATH "" FORCE)
set(SQLite3_LIBRARY "${ZEDTOWN_WEB_SQLITE3_PREFIX}/lib/libsqlite3.a" CACHE FILEPATH "" FORCE)

# GLM and nlohmann/json are headers only: the system's copies serve the web build too, seen
# through a folder of their own so that /usr/include itself never reaches emcc.
file(MAKE_DIRECTORY "${_zt_web_cfg}/include")
foreach(dir glm nlohmann)
  if(NOT EXISTS "/usr/include/${dir}")
    message(FATAL_ERROR "zedtown web: /usr/include/${dir} missing (scripts/setup-web installs it)")
  endif()
  file(CREATE_LINK "/usr/include/${dir}" "${_zt_web_cfg}/include/${dir}" SYMBOLIC)
endforeach()
foreach(pkg glm nlohmann_json)
  file(WRITE "${_zt_web_cfg}/${pkg}/${pkg}Config.cmake"
    "if(NOT TARGET ${pkg}::${pkg})\n"
    "  add_library(${pkg}::${pkg} INTERFACE IMPORTED)\n"
    "  set_target_properties(${pkg}::${pkg} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES \"${_zt_web_cfg}/include\")\n"
    "endif()\n")
  set(${pkg}_DIR "${_zt_web_cfg}/${pkg}" CACHE PATH "" FORCE)
endforeach()

# Runs once the root file is read: `zedtown` exists then.
function(zedtown_web_page)
  if(NOT TARGET zedtown)
    message(FATAL_ERROR "zedtown web: no zedtown executable to make the page of")
  endif()
  # The screens' face from Debian's fonts-dejavu-core, cut to the characters the game's
  # texts use (cmake/web-font.py, with Debian's python3-fonttools; it fails when a text
  # shows a character the face lacks), at the path the game looks for it; without the face
  # the page falls back to ImGui's small built-in font.
  set(zt_web_font)
  set(face /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
  if(EXISTS ${face})
    execute_process(COMMAND /usr/bin/python3 -c "import fontTools" RESULT_VARIABLE no_fonttools OUTPUT_QUIET ERROR_QUIET)
    if(no_fonttools)
      message(FATAL_ERROR "zedtown web: /usr/bin/python3 has no fontTools (scripts/setup-web installs python3-fonttools)")
    endif()
    set(cut "${CMAKE_BINARY_DIR}/web-font/DejaVuSans-Bold.ttf")
    file(GLOB_RECURSE text_files CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/data/*.json"
      "${CMAKE_SOURCE_DIR}/src/*.cpp" "${CMAKE_SOURCE_DIR}/src/*.h")
    add_custom_command(OUTPUT "${cut}"
      COMMAND /usr/bin/python3 "${CMAKE_SOURCE_DIR}/cmake/web-font.py" "${face}" "${cut}"
              "${CMAKE_SOURCE_DIR}/data" "${CMAKE_SOURCE_DIR}/src"
      DEPENDS "${CMAKE_SOURCE_DIR}/cmake/web-font.py" "${face}" ${text_files}
      COMMENT "Cutting the page's font to the game's characters")
    add_custom_target(zedtown_web_font DEPENDS "${cut}")
    add_dependencies(zedtown zedtown_web_font)
    set_property(TARGET zedtown APPEND PROPERTY LINK_DEPENDS "${cut}")
    set(zt_web_font "SHELL:--preload-file ${cut}@${face}")
  endif()
  # The page's copy of the data folder: the JSON files compacted (cmake/web-data.py), the
  # icons left out (they are the page's own files, scripts/stamp-web).
  set(zt_web_data "${CMAKE_BINARY_DIR}/web-data")
  file(GLOB_RECURSE data_files CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/data/*")
  # The folder's list of files, rewritten only when it changes: a file taken out of data/
  # (which leaves every other file as old as it was) makes the copy again without it.
  string(REPLACE ";" "\n" data_list "${data_files}")
  file(CONFIGURE OUTPUT "${zt_web_data}.files" CONTENT "${data_list}\n")
  add_custom_command(OUTPUT "${zt_web_data}.stamp"
    COMMAND /usr/bin/python3 "${CMAKE_SOURCE_DIR}/cmake/web-data.py" "${CMAKE_SOURCE_DIR}/data" "${zt_web_data}" icons
    COMMAND "${CMAKE_COMMAND}" -E touch "${zt_web_data}.stamp"
    DEPENDS "${CMAKE_SOURCE_DIR}/cmake/web-data.py" "${zt_web_data}.files" ${data_files}
    COMMENT "Compacting the page's data")
  add_custom_target(zedtown_web_data DEPENDS "${zt_web_data}.stamp")
  add_dependencies(zedtown zedtown_web_data)
  set(web "${CMAKE_SOURCE_DIR}/web")
  set_target_properties(zedtown PROPERTIES SUFFIX ".html"
    LINK_DEPENDS "${web}/shell.html;${web}/zedtown-pre.js;${web}/page-device.js;${web}/js-functions.txt")
  target_link_options(zedtown PRIVATE
    -sUSE_SDL=0
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
    -sENVIRONMENT=web
    # The game draws with WebGL 2's core alone: turning on every extension the browser
    # offers, as the runtime would by default, costs a cold load some 50 ms (and a context
    # given back after a loss none).
    -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0
    # Nor does it read GL errors, run code from strings, jump with longjmp, or run where a
    # browser has no TextDecoder: the runtime's code for those stays out of the page.
    -sGL_TRACK_ERRORS=0 -sDYNAMIC_EXECUTION=0 -sSUPPORT_LONGJMP=0 -sTEXTDECODER=2
    -sMINIFY_HTML=0
    # What the runtime reads of the page's Module object: what shell.html and
    # zedtown-pre.js set, and what the runtime itself hands on (the data package's file
    # handlers, the runtime's stay after main()). Reading the rest is code the page sends for nothing.
    "-sINCOMING_MODULE_JS_API=[canvas,print,printErr,setStatus,monitorRunDependencies,instantiateWasm,preRun,postRun,onAbort,preMainLoop,postMainLoop,arguments,locateFile,preloadPlugins,noExitRuntime]"
    # The data's short numbers are read without the C library's slow exact path
    # (src/platform/data/StrtodShortcut.cpp), to the same bits.
    -Wl,--wrap=strtod
    "SHELL:--shell-file ${web}/shell.html"
    "SHELL:--pre-js ${web}/zedtown-pre.js"
    "SHELL:--pre-js ${web}/page-device.js"
    -lidbfs.js
    # Page functions that SDL2's own audio and timer code calls: the port emscripten
    # ships would bring them, a library built from source does not. (One name a line, so
    # no shell sees their '$'.)
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web}/js-functions.txt"
    # Scenes, templates and animators, read at /data (see zedtown-pre.js).
    "SHELL:--preload-file ${zt_web_data}@/data"
    ${zt_web_font})
  # emcc's own pass of wasm-opt stops after one round; rounds until nothing changes take
  # another 6 KB (gzip) off. It renumbers functions: a symbol map (--emit-symbol-map, for
  # tools/wasm_sizes.py) holds for a link with ZEDTOWN_WEB_WASM_CONVERGE=OFF.
  option(ZEDTOWN_WEB_WASM_CONVERGE "Optimise the page's wasm again until it stops shrinking" ON)
  if(ZEDTOWN_WEB_WASM_CONVERGE AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
    find_program(ZT_WASM_OPT wasm-opt)
    if(NOT ZT_WASM_OPT)
      message(FATAL_ERROR "zedtown web: no wasm-opt (Debian's binaryen, which emscripten brings)")
    endif()
    # The features are emcc's for this module: the MVP and mutable globals.
    add_custom_command(TARGET zedtown POST_BUILD
      COMMAND "${CMAKE_COMMAND}" -E env BINARYEN_CORES=4
              "${ZT_WASM_OPT}" --mvp-features --enable-mutable-globals --converge -${ZEDTOWN_WEB_OPT}
              "$<TARGET_FILE_DIR:zedtown>/zedtown.wasm" -o "$<TARGET_FILE_DIR:zedtown>/zedtown.wasm"
      COMMENT "Optimising the page's wasm until it stops shrinking")
  endif()
  # Relink when a data file changes: the package is made at link time.
  set_property(TARGET zedtown APPEND PROPERTY LINK_DEPENDS "${zt_web_data}.stamp")
endfunction()
cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL zedtown_web_page)
