# Writes the binary form (.bobj) of every generated JSON symbol file beside it.
# cmake -DWRITER=<bobjwriter> -DFOLDER=<built resources>/asset/gen -P BinarySymbols.cmake
file(GLOB symbol_files "${FOLDER}/*.json")
foreach(json ${symbol_files})
  string(REGEX REPLACE "\\.json$" ".bobj" bobj "${json}")
  execute_process(COMMAND "${WRITER}" "${json}" "${bobj}" RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "bobjwriter failed on ${json}")
  endif()
endforeach()
