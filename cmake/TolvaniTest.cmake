# tolvani_ajouter_test(NOM SOURCES a.cpp [b.cpp] LIBS lib...)
# A Qt Test executable run by ctest from the program folder, offscreen,
# with a fresh temporary HOME so no test ever touches the real ~/.tolvani.
function(tolvani_ajouter_test nom)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${nom} ${T_SOURCES})
  target_link_libraries(${nom} PRIVATE Qt5::Test ${T_LIBS})
  set_target_properties(${nom} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests_bin)
  add_test(NAME ${nom}
           COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:${nom}> -P ${PROJECT_SOURCE_DIR}/cmake/LancerTest.cmake
           WORKING_DIRECTORY ${TOLVANI_DOSSIER_PROGRAMME})
  set_tests_properties(${nom} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
