# cmake -DGROFF=... -DSOURCE=tolvani.1 -DSORTIE=tolvani.html -P ManuelHtml.cmake
# Renders the manual page to HTML for the program's help links. The date
# groff writes into the page is left out, so the same page gives the same file.
execute_process(COMMAND ${GROFF} -mandoc -Thtml ${SOURCE}
                OUTPUT_VARIABLE page ERROR_VARIABLE erreurs RESULT_VARIABLE statut)
if(NOT statut EQUAL 0)
  message(FATAL_ERROR "groff n'a pas pu rendre ${SOURCE} en HTML (${statut}) : ${erreurs}")
endif()
string(REGEX REPLACE "<!-- CreationDate: [^\n]*-->\n" "" page "${page}")
file(WRITE ${SORTIE} "${page}")
