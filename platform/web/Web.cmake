# The browser build: the same engine and game compiled to WebAssembly with
# emscripten, drawn with WebGL 2 through the GL ES 3.0 renderer of
# platform/sdl. Configure it in a folder of its own:
#   emcmake cmake -S . -B build/web -G Ninja -DCMAKE_BUILD_TYPE=Release && cmake --build build/web
# (./quill web does this). No emscripten ports are used: pictures and fonts
# come through the small SDL-shaped layer in platform/web/compat (stb, from
# Debian's libstb-dev), XML through a pugixml-compatible reader of our own,
# the save through the IndexedDB store in platform/web.
set(QH_WEB_DIR "${PROJECT_SOURCE_DIR}/platform/web")
include(cmake/QuillhavenTargets.cmake)
add_compile_options("SHELL:-include ${QH_WEB_DIR}/compat/charconv_float.h")
# The engine catches a few exceptions (a malformed skeleton file); without
# this, emscripten turns every throw into an abort of the page. WebAssembly's
# own exception handling costs little where nothing throws.
add_compile_options(-fwasm-exceptions)
# EM_ASM's JavaScript names its arguments $0, $1...
add_compile_options(-Wno-dollar-in-identifier-extension)
add_link_options(-fwasm-exceptions)
# Debian's header-only libraries, used as they are. /usr/include itself must
# stay out of the search path (its C library is not emscripten's), so each
# gets a folder of its own in the build tree.
foreach(header IN ITEMS /usr/include/stb/stb_image.h /usr/include/nlohmann/json.hpp)
  if(NOT EXISTS "${header}")
    message(FATAL_ERROR "${header} is missing: install libstb-dev and nlohmann-json3-dev")
  endif()
endforeach()
set(QH_STB_DIR /usr/include/stb)
file(MAKE_DIRECTORY "${CMAKE_BINARY_DIR}/web-include")
file(CREATE_LINK /usr/include/nlohmann "${CMAKE_BINARY_DIR}/web-include/nlohmann" SYMBOLIC)
add_library(qh_web_json INTERFACE)
target_include_directories(qh_web_json SYSTEM INTERFACE "${CMAKE_BINARY_DIR}/web-include")
add_library(nlohmann_json::nlohmann_json ALIAS qh_web_json)
add_library(qh_web_xml STATIC "${QH_WEB_DIR}/compat/pugixml.cpp")
target_include_directories(qh_web_xml PUBLIC "${QH_WEB_DIR}/compat")
add_library(pugixml::pugixml ALIAS qh_web_xml)

# The engine's services without SQLite: the save goes to IndexedDB instead.
file(GLOB qh_web_services CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/engine/services/*.cpp")
list(REMOVE_ITEM qh_web_services "${PROJECT_SOURCE_DIR}/engine/services/SettingsStore.cpp"
     "${PROJECT_SOURCE_DIR}/engine/services/DataFolderLock.cpp")
add_library(qh_engine_services STATIC ${qh_web_services} "${QH_WEB_DIR}/WebSettingsStore.cpp" "${QH_WEB_DIR}/WebStorage.cpp")
target_include_directories(qh_engine_services PUBLIC "${PROJECT_SOURCE_DIR}" "${PROJECT_SOURCE_DIR}/Classes")

qh_library(qh_engine_core     DIRS engine/core)
qh_library(qh_engine_render   DIRS engine/render   DEPS qh_engine_core)
qh_library(qh_engine_ui       DIRS engine/ui       DEPS qh_engine_core qh_engine_render qh_engine_services pugixml::pugixml nlohmann_json::nlohmann_json)
qh_library(qh_engine_skeleton DIRS engine/skeleton DEPS qh_engine_core qh_engine_render qh_engine_services nlohmann_json::nlohmann_json)
qh_library(qh_engine_host     DIRS engine/host     DEPS qh_engine_services)
qh_library(qh_engine_automation DIRS engine/automation DEPS qh_engine_ui qh_engine_services nlohmann_json::nlohmann_json)
add_library(qh_engine INTERFACE)
target_link_libraries(qh_engine INTERFACE qh_engine_core qh_engine_services qh_engine_render qh_engine_ui qh_engine_skeleton
                      qh_engine_host qh_engine_automation)
qh_library(qh_data  DIRS Classes/data  DEPS qh_engine pugixml::pugixml)
qh_library(qh_host  DIRS Classes/host  DEPS qh_engine)
qh_library(qh_model DIRS Classes/units Classes/profile Classes/progress DEPS qh_data qh_host qh_engine)
qh_library(qh_game  DIRS Classes/app Classes/battle Classes/town Classes/shop Classes/world Classes/dialogs
           DEPS qh_model qh_data qh_host qh_engine)
# The widgets and scene changes every screen shares; the screens build on them.
qh_library(qh_screenkit DIRS Classes/screenkit DEPS qh_model qh_data qh_host qh_engine)
target_link_libraries(qh_game PUBLIC qh_screenkit)

add_library(qh_desktop_host STATIC ${PROJECT_SOURCE_DIR}/platform/host/DesktopHost.cpp)
target_link_libraries(qh_desktop_host PUBLIC qh_engine_host qh_engine_services nlohmann_json::nlohmann_json)

# The GL ES 3.0 renderer and its text, unchanged, over the compat headers.
add_library(qh_platform_gl STATIC "${PROJECT_SOURCE_DIR}/platform/sdl/GlRenderer.cpp"
            "${PROJECT_SOURCE_DIR}/platform/sdl/TextRenderer.cpp"
            "${QH_WEB_DIR}/compat/SdlCompat.cpp")
target_include_directories(qh_platform_gl PUBLIC "${PROJECT_SOURCE_DIR}" "${QH_WEB_DIR}/compat")
target_include_directories(qh_platform_gl SYSTEM PRIVATE "${QH_STB_DIR}")
target_link_libraries(qh_platform_gl PUBLIC qh_engine)

file(GLOB qh_web_sources CONFIGURE_DEPENDS "${QH_WEB_DIR}/Web*.cpp")
list(REMOVE_ITEM qh_web_sources "${QH_WEB_DIR}/WebSettingsStore.cpp" "${QH_WEB_DIR}/WebStorage.cpp")
add_executable(quillhaven ${qh_web_sources})
target_link_libraries(quillhaven PRIVATE qh_game qh_model qh_data qh_host qh_desktop_host qh_platform_gl qh_engine)

# The content: the pictures, skeletons and sounds the build generates under
# res/GameRes (as the desktop build does), packed for the phone
# (pack_assets.py), plus one subset of the game's font (subset_font.py), all
# in one .data file the page fetches (gzip on the wire when the server compresses).
# Debian's python3 has PIL and fonttools; a python3 earlier on PATH may not.
find_program(QH_SYSTEM_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
file(GLOB_RECURSE qh_art_inputs CONFIGURE_DEPENDS
  "${PROJECT_SOURCE_DIR}/tools/art/*.py" "${PROJECT_SOURCE_DIR}/tools/art/*.txt" "${PROJECT_SOURCE_DIR}/res/*.csb"
  "${PROJECT_SOURCE_DIR}/res/GameRes/xml/*" "${PROJECT_SOURCE_DIR}/res/GameRes/txt/*"
  "${PROJECT_SOURCE_DIR}/Classes/*.h" "${PROJECT_SOURCE_DIR}/Classes/*.cpp")
set(QH_WEB_PACK "${CMAKE_BINARY_DIR}/pack")
set(QH_WEB_FONT "${QH_WEB_PACK}/fonts/QuillhavenSans.otf")
add_custom_command(OUTPUT "${QH_WEB_PACK}/pack.stamp"
  COMMAND "${QH_SYSTEM_PYTHON}" "${PROJECT_SOURCE_DIR}/tools/art/gen_art.py" --root "${PROJECT_SOURCE_DIR}" --jobs 2
  COMMAND "${QH_SYSTEM_PYTHON}" "${QH_WEB_DIR}/pack_assets.py" --res "${PROJECT_SOURCE_DIR}/res" --out "${QH_WEB_PACK}" --jobs 2
  COMMAND "${CMAKE_COMMAND}" -E touch "${QH_WEB_PACK}/pack.stamp"
  DEPENDS ${qh_art_inputs} "${PROJECT_SOURCE_DIR}/tools/content/units.py" "${QH_WEB_DIR}/pack_assets.py"
  COMMENT "Generating and packing the content for the browser"
  VERBATIM)
# The game's font files are Noto Sans CJK Bold; the desktop's fallback for a
# label without a font is the Regular face, so both are subset: the same
# faces give the same measured layout.
add_custom_command(OUTPUT "${QH_WEB_FONT}" "${QH_WEB_PACK}/fonts/QuillhavenSansRegular.otf"
  COMMAND "${QH_SYSTEM_PYTHON}" "${QH_WEB_DIR}/subset_font.py" --res "${PROJECT_SOURCE_DIR}/res" --out "${QH_WEB_FONT}"
          --font /usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc
  COMMAND "${QH_SYSTEM_PYTHON}" "${QH_WEB_DIR}/subset_font.py" --res "${PROJECT_SOURCE_DIR}/res"
          --out "${QH_WEB_PACK}/fonts/QuillhavenSansRegular.otf" --font /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc
  DEPENDS "${QH_WEB_DIR}/subset_font.py" "${QH_WEB_PACK}/pack.stamp"
  COMMENT "Subsetting the game's font to its characters and a name's"
  VERBATIM)
add_custom_target(qh_web_content DEPENDS "${QH_WEB_PACK}/pack.stamp" "${QH_WEB_FONT}")
add_dependencies(quillhaven qh_web_content)

set(qh_web_link
  -sENVIRONMENT=web -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sFULL_ES3=0
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sMAXIMUM_MEMORY=512MB -sTOTAL_STACK=1MB
  -sEXPORTED_RUNTIME_METHODS=ccall,cwrap,UTF8ToString,stringToUTF8,lengthBytesUTF8
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free
  -sMODULARIZE=0 -sEXIT_RUNTIME=0 -sINVOKE_RUN=1
  "SHELL:--preload-file ${QH_WEB_PACK}/res@/res"
  "SHELL:--preload-file ${QH_WEB_PACK}/fonts@/fonts"
  "SHELL:--js-library ${QH_WEB_DIR}/quill_web_lib.js")
target_link_options(quillhaven PRIVATE ${qh_web_link})
# build/web/site is the folder a server serves: the game and the page around it.
set(QH_WEB_SITE "${CMAKE_BINARY_DIR}/site")
set_target_properties(quillhaven PROPERTIES SUFFIX ".js" LINK_DEPENDS "${QH_WEB_DIR}/quill_web_lib.js;${QH_WEB_PACK}/pack.stamp;${QH_WEB_FONT}"
                      RUNTIME_OUTPUT_DIRECTORY "${QH_WEB_SITE}")

# The page around it: index.html, the manifest, the service worker and icon.
file(GLOB qh_web_shell CONFIGURE_DEPENDS "${QH_WEB_DIR}/shell/*")
string(TIMESTAMP QH_WEB_STAMP "%Y%m%d%H%M%S" UTC)
foreach(file IN LISTS qh_web_shell)
  get_filename_component(name "${file}" NAME)
  configure_file("${file}" "${QH_WEB_SITE}/${name}" @ONLY)
endforeach()
