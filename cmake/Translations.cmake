# English texts: each translations/*.ts (the file Qt's lupdate writes and Qt Linguist edits) is
# embedded in the target as ":/i18n/<name>.ts", where platform/qt/ui_language.cpp reads it.
# The same files serve ravelto-cli, which embeds them without Qt (cmake/EmbedFiles.cmake), so
# the windows and the command line read one format with one reader and nothing is compiled.

# project_embed_translations(TARGET ts_file...): a relative ts_file is taken from translations/.
function(project_embed_translations target)
  set(ts_files)
  foreach(ts ${ARGN})
    get_filename_component(name ${ts} NAME)
    set(source ${ts})
    if(NOT IS_ABSOLUTE ${ts})
      set(source ${PROJECT_SOURCE_DIR}/translations/${ts})
    endif()
    set_source_files_properties(${source} PROPERTIES QT_RESOURCE_ALIAS ${name})
    list(APPEND ts_files ${source})
  endforeach()
  qt_add_resources(${target} "${target}_translations" PREFIX /i18n FILES ${ts_files})
endfunction()
