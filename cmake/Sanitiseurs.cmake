# TOLVANI_SANITISEURS: every target (libraries, program, tests, bench, tools)
# built with AddressSanitizer and UndefinedBehaviorSanitizer. Undefined
# behaviour is not recovered from, so any report ends the process with a
# failure and the test fails.
set(TOLVANI_DRAPEAUX_SANITISEURS -fsanitize=address,undefined -fno-omit-frame-pointer
                                 -fno-sanitize-recover=undefined)
add_compile_options(${TOLVANI_DRAPEAUX_SANITISEURS})
add_link_options(${TOLVANI_DRAPEAUX_SANITISEURS})
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(WARNING "TOLVANI_SANITISEURS sans clang : les cibles de fuzz/ ne seront pas construites "
                  "(configurer avec CC=clang CXX=clang++)")
endif()

# Leaks inside system libraries (Qt's platform plugin, and should they show
# up fontconfig, glib's type system, libvips start-up) are not ours: the list
# never names our own code.
set(TOLVANI_SUPPRESSIONS_LSAN ${PROJECT_SOURCE_DIR}/cmake/lsan_systeme.supp)

# Stacks name functions (and suppressions match them) only with a symbolizer.
find_program(TOLVANI_LLVM_SYMBOLIZER NAMES llvm-symbolizer llvm-symbolizer-14)
set(symboliseur "")
if(TOLVANI_LLVM_SYMBOLIZER)
  set(symboliseur ":external_symbolizer_path=${TOLVANI_LLVM_SYMBOLIZER}")
else()
  message(WARNING "llvm-symbolizer introuvable (paquet llvm-14) : les rapports des sanitiseurs "
                  "n'auront pas de noms de fonctions et les suppressions ne s'appliqueront pas")
endif()

# The same options for ctest, the build-time tools and fuzz/lancer.sh.
set(TOLVANI_ENVIRONNEMENT_SANITISEURS
    "ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1${symboliseur}"
    "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1${symboliseur}"
    "LSAN_OPTIONS=suppressions=${TOLVANI_SUPPRESSIONS_LSAN}:print_suppressions=0${symboliseur}")
# Programs the build itself runs (the resource generator) get them too.
string(JOIN " " variables ${TOLVANI_ENVIRONNEMENT_SANITISEURS})
set_property(GLOBAL PROPERTY RULE_LAUNCH_CUSTOM "${CMAKE_COMMAND} -E env ${variables}")
# A report printed by a child process (the program started by a test) fails the test too.
set(TOLVANI_ECHEC_SANITISEURS "ERROR: AddressSanitizer;ERROR: LeakSanitizer;runtime error:")

# The same settings for the programs run by hand or by fuzz/lancer.sh:
# "set -a; . build-san/sanitiseurs.env; set +a".
set(lignes "")
foreach(variable ${TOLVANI_ENVIRONNEMENT_SANITISEURS})
  string(REGEX REPLACE "^([A-Z_]+)=(.*)$" "\\1='\\2'" ligne "${variable}")
  string(APPEND lignes "${ligne}\n")
endforeach()
file(WRITE ${CMAKE_BINARY_DIR}/sanitiseurs.env "${lignes}")
