# The browser build (emcmake cmake, see docs/web.md): the game's own sources with Emscripten's
# compiler, linked against the libraries scripts/web/build_deps.sh made from Debian's sources, and
# packed with the content into index.html, index.js, index.wasm and index.data.
set(TRICKSTERS_WEB_DEPS "${CMAKE_BINARY_DIR}/deps" CACHE PATH "the libraries built for the browser")
set(TRICKSTERS_WEB_STAGE "${CMAKE_BINARY_DIR}/stage" CACHE PATH "the content as the page packs it")

file(GLOB WEB_DEP_PREFIXES LIST_DIRECTORIES true "${TRICKSTERS_WEB_DEPS}/*-*")
set(WEB_INCLUDES "")
set(WEB_LIBRARIES "")
foreach(prefix ${WEB_DEP_PREFIXES})
  if(IS_DIRECTORY "${prefix}/include")
    list(APPEND WEB_INCLUDES "${prefix}/include")
    if(IS_DIRECTORY "${prefix}/include/SDL2")
      list(APPEND WEB_INCLUDES "${prefix}/include/SDL2")
    endif()
  endif()
endforeach()
# In link order: each library before the ones it uses.
foreach(name SDL2_ttf SDL2_image SDL2_mixer SDL2 freetype box2d sqlite3 z)
  find_library(WEB_LIB_${name} NAMES ${name} PATHS ${WEB_DEP_PREFIXES} PATH_SUFFIXES lib
    NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  list(APPEND WEB_LIBRARIES ${WEB_LIB_${name}})
endforeach()

# The same sources as the desktop game, less its two desktop-only parts: libcurl's transport of
# Http (backend/web has the browser's) and the desktop's loop (backend/web runs the page's).
file(GLOB_RECURSE GAME_SOURCES CONFIGURE_DEPENDS src/*.cpp)
list(REMOVE_ITEM GAME_SOURCES
  ${CMAKE_SOURCE_DIR}/src/platform/services/HttpCurl.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/backend/sdl/SdlLoop.cpp)

add_executable(index ${GAME_SOURCES})
set_target_properties(index PROPERTIES SUFFIX ".html")
target_include_directories(index PRIVATE src ${WEB_INCLUDES})
# Scene files report their faults through the JSON library's exceptions. The compatibility header
# comes first in every file: it makes up what the toolchain's C++ library lacks.
set(WEB_COMPILE -fexceptions -Wall -Wextra "SHELL:-include ${CMAKE_SOURCE_DIR}/src/platform/core/Compat.h")
target_compile_options(index PRIVATE ${WEB_COMPILE})
target_compile_definitions(index PRIVATE TRICKSTERS_SOURCE_CONTENT="/content"
  TRICKSTERS_INSTALL_CONTENT="/content")
target_precompile_headers(index PRIVATE <nlohmann/json.hpp> <string> <vector> <functional> <memory>
  <algorithm> <map> <optional>)

# The content as the page carries it: the game's files, the emoji its files name, and the font cut
# down to the characters its texts use (tools/web/pack_content.py).
file(GLOB_RECURSE CONTENT_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)
add_custom_command(OUTPUT ${TRICKSTERS_WEB_STAGE}/.packed
  COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/tools/web/pack_content.py
    --content ${CMAKE_SOURCE_DIR}/content --emoji ${CMAKE_SOURCE_DIR}/node_modules/@twemoji/svg
    --font /usr/share/fonts/truetype/wqy/wqy-microhei.ttc --out ${TRICKSTERS_WEB_STAGE}
  DEPENDS ${CONTENT_FILES} ${CMAKE_SOURCE_DIR}/tools/web/pack_content.py
  COMMENT "packing the content for the page")
add_custom_target(web_content DEPENDS ${TRICKSTERS_WEB_STAGE}/.packed)
add_dependencies(index web_content)

set(WEB_PAGE_JS ${CMAKE_SOURCE_DIR}/src/platform/backend/web/page.js)
set(WEB_SHELL ${CMAKE_SOURCE_DIR}/web/index.html)
# -sMINIFY_HTML=0: the page is small, and Debian has no HTML minifier for Emscripten to call.
# SDL's browser audio calls two of Emscripten's JavaScript helpers that are left out unless asked
# for (named in a file: their names start with a dollar sign, which no build tool passes through).
target_link_options(index PRIVATE "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/cmake/web_library_funcs.json"
  -fexceptions -sMINIFY_HTML=0 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sFETCH=1 -sFORCE_FILESYSTEM=1 -lidbfs.js -sENVIRONMENT=web
  "SHELL:--pre-js ${WEB_PAGE_JS}" "SHELL:--shell-file ${WEB_SHELL}"
  "SHELL:--preload-file ${TRICKSTERS_WEB_STAGE}/content@/content"
  "SHELL:--preload-file ${TRICKSTERS_WEB_STAGE}/font.ttf@/usr/share/fonts/truetype/wqy/wqy-microhei.ttc")
set_property(TARGET index APPEND PROPERTY LINK_DEPENDS ${WEB_PAGE_JS} ${WEB_SHELL} ${TRICKSTERS_WEB_STAGE}/.packed)
target_link_libraries(index PRIVATE ${WEB_LIBRARIES})
