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

# The Qt and standard headers nearly every file includes, parsed once per target instead of
# once per file. Windows (`widgets` true) add the widget headers.
function(contabil_precompile target widgets)
  target_precompile_headers(${target} PRIVATE
    <QString> <QStringList> <QDate> <QDateTime> <QList> <QVariant> <QHash> <QMap> <QObject>
    <optional> <vector> <string> <memory> <functional> <stdexcept>)
  if(widgets)
    target_precompile_headers(${target} PRIVATE
      <QWidget> <QDialog> <QLabel> <QLineEdit> <QPushButton> <QComboBox> <QCheckBox> <QTableView>
      <QHeaderView> <QBoxLayout> <QGridLayout> <QKeyEvent> <QTabWidget> <QAction>)
  endif()
endfunction()
