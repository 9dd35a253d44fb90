# contabil_library(<target> FOLDER <path under src> [PARTS <sub-folder>...] [WIDGETS]
#                  [DEPS <target>...] [PRIVATE_DEPS <target>...])
#
# One folder, one static library. Its headers are published through an include tree of its own
# (build/include/<target>/<folder>/<header>, links to the sources), so a target can include
# "ledger/x.h" only when it links the library that owns ledger/: the layering is checked by the
# build. PARTS are sub-folders that belong to the same library (the spine's connection/,
# session/…); a ui/ sub-folder is always a library of its own. WIDGETS: a library of windows.
function(contabil_library target)
  cmake_parse_arguments(L "WIDGETS" "FOLDER" "PARTS;DEPS;PRIVATE_DEPS" ${ARGN})
  set(folders ${L_FOLDER})
  foreach(part ${L_PARTS})
    list(APPEND folders ${L_FOLDER}/${part})
  endforeach()
  set(include_root ${CMAKE_BINARY_DIR}/include/${target})
  set(sources "")
  foreach(folder ${folders})
    file(GLOB folder_sources CONFIGURE_DEPENDS
         ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp ${PROJECT_SOURCE_DIR}/src/${folder}/*.h)
    list(FILTER folder_sources EXCLUDE REGEX "/main\\.cpp$")
    list(APPEND sources ${folder_sources})
    file(REMOVE_RECURSE ${include_root}/${folder})
    file(MAKE_DIRECTORY ${include_root}/${folder})
    file(GLOB headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.h)
    foreach(header ${headers})
      get_filename_component(name ${header} NAME)
      file(CREATE_LINK ${header} ${include_root}/${folder}/${name} SYMBOLIC)
    endforeach()
  endforeach()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${include_root})
  target_link_libraries(${target} PUBLIC ${L_DEPS} PRIVATE ${L_PRIVATE_DEPS})
  contabil_precompile(${target} ${L_WIDGETS})
endfunction()

# The Qt and standard headers nearly every file includes are parsed once for the whole build:
# a few carrier targets build the precompiled headers and every library and test program reuses
# the one of its kind (a header per target cost more than the sources of most targets).
# Windows (`widgets` true) take the one with the widget headers; `kind` TESTS adds gtest.
set(CONTABIL_PCH_CORE
  <QString> <QStringList> <QDate> <QDateTime> <QList> <QVariant> <QHash> <QMap> <QObject>
  <optional> <vector> <string> <memory> <functional> <stdexcept>)
set(CONTABIL_PCH_WIDGETS
  <QWidget> <QDialog> <QLabel> <QLineEdit> <QPushButton> <QComboBox> <QCheckBox> <QTableView>
  <QHeaderView> <QBoxLayout> <QGridLayout> <QKeyEvent> <QTabWidget> <QAction>)

# contabil_pch_carrier(<name> [WIDGETS] [HEADERS <extra>...] LIBS <target>...)
function(contabil_pch_carrier name)
  cmake_parse_arguments(C "WIDGETS" "" "HEADERS;LIBS" ${ARGN})
  set(source ${CMAKE_BINARY_DIR}/generated/pch_carrier.cpp)
  if(NOT EXISTS ${source})
    file(WRITE ${source} "// Carries the shared precompiled headers; no code of its own.\n")
  endif()
  add_library(${name} STATIC ${source})
  set_target_properties(${name} PROPERTIES AUTOMOC OFF)
  target_link_libraries(${name} PRIVATE ${C_LIBS})
  set(headers ${CONTABIL_PCH_CORE})
  if(C_WIDGETS)
    list(APPEND headers ${CONTABIL_PCH_WIDGETS})
  endif()
  target_precompile_headers(${name} PRIVATE ${headers} ${C_HEADERS})
endfunction()

function(contabil_precompile target widgets)
  if(widgets)
    target_precompile_headers(${target} REUSE_FROM contabil_pch_widgets)
  else()
    target_precompile_headers(${target} REUSE_FROM contabil_pch_core)
  endif()
endfunction()
