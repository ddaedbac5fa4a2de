# Writes every file under DIR into OUT as a C++ table of TemplateFile
# entries: { "relative/name", { bytes } }, in name order.
file(GLOB_RECURSE names RELATIVE ${DIR} ${DIR}/*)
list(SORT names)
set(table "")
foreach(name ${names})
  file(READ ${DIR}/${name} hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(APPEND table "{\"${name}\", {${bytes}}},\n")
endforeach()
file(WRITE ${OUT} "${table}")
