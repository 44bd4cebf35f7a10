# Fails when a widget-free library names Qt Widgets in its link
# interface, or when a program built on them loads it.
file(READ ${LIENS} liens)
if(liens MATCHES "Widgets")
  message(FATAL_ERROR "Une bibliothèque sans widgets lie Qt Widgets :\n${liens}")
endif()
execute_process(COMMAND ldd ${PROGRAMME} OUTPUT_VARIABLE dependances RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "ldd ${PROGRAMME} a échoué (${rc})")
endif()
if(dependances MATCHES "libQt5Widgets")
  message(FATAL_ERROR "${PROGRAMME} charge Qt Widgets :\n${dependances}")
endif()
message(STATUS "Couches respectées :\n${liens}")
