# Message catalogues: po/<lang>.po -> <program folder>/locale/<lang>/LC_MESSAGES/tolvani.mo
find_program(MSGFMT msgfmt REQUIRED)
find_program(XGETTEXT xgettext)
file(GLOB TOLVANI_PO ${PROJECT_SOURCE_DIR}/po/*.po)
set(TOLVANI_MO)
foreach(po ${TOLVANI_PO})
  get_filename_component(langue ${po} NAME_WE)
  set(mo ${TOLVANI_DOSSIER_PROGRAMME}/locale/${langue}/LC_MESSAGES/tolvani.mo)
  add_custom_command(OUTPUT ${mo}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${TOLVANI_DOSSIER_PROGRAMME}/locale/${langue}/LC_MESSAGES
    COMMAND ${MSGFMT} --check -o ${mo} ${po}
    DEPENDS ${po} VERBATIM)
  list(APPEND TOLVANI_MO ${mo})
  install(FILES ${mo} DESTINATION ${CMAKE_INSTALL_LOCALEDIR}/${langue}/LC_MESSAGES)
endforeach()
add_custom_target(catalogues ALL DEPENDS ${TOLVANI_MO})

# "make pot" refreshes po/tolvani.pot from every source file.
if(XGETTEXT)
  add_custom_target(pot
    COMMAND sh ${PROJECT_SOURCE_DIR}/scripts/maj_pot.sh ${XGETTEXT} ${PROJECT_VERSION}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} VERBATIM)
endif()
