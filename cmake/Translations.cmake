# English texts: each translations/*.ts is compiled by Qt's lrelease at build time and embedded
# in the target as ":/i18n/<name>.qm", where platform/qt/ui_language.cpp finds it. lrelease
# runs on the build machine, also in a cross build (the .qm files are the same everywhere).
find_program(PROJECT_LRELEASE NAMES lrelease lrelease-qt6
  HINTS /usr/lib/qt6/bin /usr/lib/x86_64-linux-gnu/qt6/bin ${QT_HOST_PATH}/lib/qt6/bin
  NO_CMAKE_FIND_ROOT_PATH)
if(NOT PROJECT_LRELEASE)
  message(FATAL_ERROR "Qt's lrelease is missing (Debian: qt6-l10n-tools): run scripts/setup")
endif()

# project_embed_translations(TARGET ts_file...): a relative ts_file is taken from translations/.
function(project_embed_translations target)
  set(qm_files)
  foreach(ts ${ARGN})
    get_filename_component(name ${ts} NAME_WE)
    set(source ${ts})
    if(NOT IS_ABSOLUTE ${ts})
      set(source ${PROJECT_SOURCE_DIR}/translations/${ts})
    endif()
    set(qm ${CMAKE_CURRENT_BINARY_DIR}/i18n/${name}.qm)
    add_custom_command(OUTPUT ${qm}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/i18n
      COMMAND ${PROJECT_LRELEASE} -silent ${source} -qm ${qm}
      DEPENDS ${source} VERBATIM)
    list(APPEND qm_files ${qm})
  endforeach()
  qt_add_resources(${target} "${target}_translations" PREFIX /i18n
    BASE ${CMAKE_CURRENT_BINARY_DIR}/i18n FILES ${qm_files})
endfunction()
