# The browser build's libraries, in place of the Debian packages the native build finds: every one
# an imported target of the same name, linked by the .a path (a bare -lSDL2 would make emscripten
# reach for its download ports, which fail offline).
if(NOT IRONSHIFT_WEB_SYSROOT OR NOT EXISTS "${IRONSHIFT_WEB_SYSROOT}/lib/libSDL2.a")
  message(FATAL_ERROR "the browser build's libraries are missing: run scripts/web (it builds them)")
endif()
set(_web "${IRONSHIFT_WEB_SYSROOT}")

function(ironshift_web_library target)
  cmake_parse_arguments(W "" "" "LIBS;INCLUDES;DEFINES;LINK" ${ARGN})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(libs "")
  foreach(l IN LISTS W_LIBS)
    list(APPEND libs "${_web}/lib/${l}")
  endforeach()
  set_target_properties(${target} PROPERTIES INTERFACE_LINK_LIBRARIES "${libs};${W_LINK}"
                        INTERFACE_INCLUDE_DIRECTORIES "${W_INCLUDES}" INTERFACE_COMPILE_DEFINITIONS "${W_DEFINES}")
endfunction()

add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)  # one thread: engine/platform/WebThreads.cpp
ironshift_web_library(glm::glm INCLUDES "${_web}/include/glm-root")
ironshift_web_library(SQLite::SQLite3 LIBS libsqlite3.a INCLUDES "${_web}/include")
ironshift_web_library(SDL2::SDL2 LIBS libSDL2.a INCLUDES "${_web}/include/SDL2;${_web}/include")
ironshift_web_library(SDL2_mixer::SDL2_mixer LIBS libSDL2_mixer.a INCLUDES "${_web}/include/SDL2")
ironshift_web_library(PkgConfig::EPOXY)  # WebGL 2 needs no loader: web/include/epoxy/gl.h
ironshift_web_library(PkgConfig::STB LIBS libstb.a INCLUDES "${_web}/include/stb")
ironshift_web_library(PkgConfig::BULLET LIBS libBulletDynamics.a libBulletCollision.a libLinearMath.a
                      INCLUDES "${_web}/include/bullet")
ironshift_web_library(PkgConfig::IMGUI LIBS libimgui.a INCLUDES "${_web}/include/imgui")
ironshift_web_library(GTest::gtest LIBS libgtest.a INCLUDES "${_web}/include/gtest-root")
ironshift_web_library(GTest::gmock LIBS libgmock.a INCLUDES "${_web}/include/gtest-root")
ironshift_web_library(GTest::gtest_main LIBS libgtest_main.a)
set(GTest_FOUND TRUE)

# The page's module: emitted as .js (the HTML minifier of this emscripten breaks at -O2; web/ has
# our own page). A response file keeps the '$' of the library names from the shell and CMake.
function(ironshift_web_page target)
  set(rsp "${CMAKE_BINARY_DIR}/web-link.rsp")
  file(WRITE "${rsp}" "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=['$autoResumeAudioContext','$dynCall']\n")
  set(fonts /usr/share/fonts/truetype/dejavu)
  set(preload "")
  # Only the faces the game and the overlay use.
  foreach(f DejaVuSans.ttf DejaVuSans-Bold.ttf DejaVuSansMono.ttf)
    list(APPEND preload "SHELL:--preload-file ${fonts}/${f}@${fonts}/${f}")  # SHELL: kept apart, not merged
  endforeach()
  # The titles' display face and the buttons' icon font, at the paths the native build reads.
  foreach(f /usr/share/fonts/opentype/bebas-neue/BebasNeue-Bold.otf
            /usr/share/fonts/truetype/materialdesignicons-webfont/materialdesignicons-webfont.ttf)
    list(APPEND preload "SHELL:--preload-file ${f}@${f}")
  endforeach()
  # Every exported model, at the folder the game looks in (content/assets): the game draws them
  # all, and a missing one would be its plain stand-in with an error line.
  file(GLOB models CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/content/assets/*.glb")
  foreach(f ${models})
    list(APPEND preload "SHELL:--preload-file ${f}@${f}")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${f}")
  endforeach()
  target_link_options(${target} PRIVATE "@${rsp}" -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sTOTAL_STACK=5242880 -sENVIRONMENT=web
    -sMODULARIZE=0 -sEXIT_RUNTIME=0 -lidbfs.js -sFORCE_FILESYSTEM=1
    "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','ccall','addRunDependency','removeRunDependency']" "-sEXPORTED_FUNCTIONS=['_main','_ironshift_web_command','_ironshift_web_rect','_ironshift_web_controls','_ironshift_web_hold','_ironshift_web_pointer_released','_malloc','_free']"
    "SHELL:--js-library ${CMAKE_SOURCE_DIR}/web/pixel-ratio.js" ${preload})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/pixel-ratio.js")
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
endfunction()
