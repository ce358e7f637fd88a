# The browser build: site/ holds everything the page needs as static files: the shell,
# lumen.js + lumen.wasm, lumen.data (content and font, preloaded into /assets) and the
# offline service worker.
set(LUMEN_SITE_DIR ${CMAKE_BINARY_DIR}/site)
add_executable(lumen app/web/WebMain.cpp)
target_link_libraries(lumen PRIVATE lumen_app)
set_target_properties(lumen PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${LUMEN_SITE_DIR})
target_link_options(lumen PRIVATE
  -sENVIRONMENT=web
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free
  -sEXPORTED_RUNTIME_METHODS=ccall,cwrap,UTF8ToString
  -lidbfs.js
  --preload-file ${CMAKE_BINARY_DIR}/assets@/assets)
# The packed content is made at link time: relink when the copied content changes.
file(GLOB_RECURSE LUMEN_WEB_CONTENT CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/assets/*)
set_property(TARGET lumen APPEND PROPERTY LINK_DEPENDS ${LUMEN_WEB_CONTENT})

foreach(f index.html sw.js)
  configure_file(${CMAKE_SOURCE_DIR}/app/web/${f} ${LUMEN_SITE_DIR}/${f} COPYONLY)
endforeach()
