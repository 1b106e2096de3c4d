# Run by CPack between the install into its staging directory and the packing: takes the
# compiler's version notes (the .comment section) out of every ELF file there.
file(GLOB_RECURSE staged LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
foreach(file ${staged})
  if(IS_SYMLINK ${file})
    continue()
  endif()
  file(READ ${file} magic LIMIT 4 HEX)
  if(magic STREQUAL "7f454c46")
    execute_process(COMMAND ${CPACK_ICONBOOK_STRIP} --remove-section=.comment ${file}
                    RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "cannot take the .comment section out of ${file}")
    endif()
  endif()
endforeach()
