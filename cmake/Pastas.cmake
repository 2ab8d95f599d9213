# rado_pasta(PASTA DESCRIPTION): add_subdirectory for a folder the build needs. A folder missing or
# renamed stops the configure step with a message that says what is gone, instead of the build
# leaving that part out without a word.
function(rado_pasta pasta descricao)
    cmake_path(ABSOLUTE_PATH pasta BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} OUTPUT_VARIABLE caminho)
    if(NOT EXISTS ${caminho}/CMakeLists.txt)
        message(FATAL_ERROR "${caminho}/CMakeLists.txt is missing: the folder of ${descricao} was removed "
                            "or renamed, and the build needs it. Restore it, or change the "
                            "rado_pasta(${pasta} ...) line in ${CMAKE_CURRENT_LIST_FILE} with it.")
    endif()
    add_subdirectory(${pasta})
endfunction()
