# What a Qt Test run that skipped a case prints last, having failed none and
# ended cleanly: its totals. ctest takes a match as skipped whatever the exit
# code and the failure patterns say, so the pattern asks for all of that
# itself. The sanitizer build, whose reports may come from a child process at
# any moment, does not use it: the ordinary build shows the same skips.
set(TOLVANI_SAUT_QTEST
    "Totals: [0-9]+ passed, 0 failed, [1-9][0-9]* skipped, [0-9]+ blacklisted, [0-9]+ms\n\\*+ Finished testing of [A-Za-z0-9_]+ \\*+\n$")

# tolvani_tests_du_dossier(LIBS lib... [DEPENDS target...])
# Every test_*.cpp of the calling folder is one Qt Test executable that links
# the given libraries and the test support (a fresh temporary HOME per run).
# ctest runs it offscreen from the program folder, so a crash or the
# arguments given to ctest reach the executable itself; one that skips a case
# shows as skipped, not passed. With TOLVANI_SANITISEURS, the sanitizers'
# options come through the environment.
function(tolvani_tests_du_dossier)
  cmake_parse_arguments(T "" "" "LIBS;DEPENDS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/test_*.cpp)
  foreach(source ${sources})
    get_filename_component(nom ${source} NAME_WE)
    add_executable(${nom} ${source})
    target_link_libraries(${nom} PRIVATE tolvani_test_support Qt5::Test ${T_LIBS})
    set_target_properties(${nom} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests_bin)
    if(T_DEPENDS)
      add_dependencies(${nom} ${T_DEPENDS})
    endif()
    add_test(NAME ${nom} COMMAND ${nom} WORKING_DIRECTORY ${TOLVANI_DOSSIER_PROGRAMME})
    set_tests_properties(${nom} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    if(TOLVANI_SANITISEURS)
      set_property(TEST ${nom} APPEND PROPERTY ENVIRONMENT ${TOLVANI_ENVIRONNEMENT_SANITISEURS})
      set_tests_properties(${nom} PROPERTIES FAIL_REGULAR_EXPRESSION "${TOLVANI_ECHEC_SANITISEURS}")
    else()
      set_tests_properties(${nom} PROPERTIES SKIP_REGULAR_EXPRESSION "${TOLVANI_SAUT_QTEST}")
    endif()
  endforeach()
endfunction()
