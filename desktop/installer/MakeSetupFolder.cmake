# cmake -DSETUP_DIR= -DDATA_DIR= -DSETS_DIR= -DTIDEMARK= -DPROGRAM= -P MakeSetupFolder.cmake
# Fills the setup folder as the product's setup leaves it on the desktop:
# Tidemark.dll; the handheld program with its data files and "Brushmark.ini",
# the description that has the application manager put them into the
# device's program folder; every lesson set's .ini with its lessons. Files
# that did not change keep their times, so the device copies stay current.
foreach(var SETUP_DIR DATA_DIR SETS_DIR TIDEMARK PROGRAM)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "MakeSetupFolder.cmake: ${var} is not set")
  endif()
endforeach()

# The data files Brushmark looks for in its data folders: fonts with their
# bitmaps, stroke-order and feedback data (a set for JIS X 0208 and GB 2312,
# one for Big5, one for KS X 1001), help.
set(data_files)
foreach(font kanji24 JIS16 dxib5p dxi24 uwksc-16)
  list(APPEND data_files ${font}.hbf ${font}.bin)
endforeach()
foreach(strokes strokes lgstrokes feedback b5strokes b5lgstrokes b5feedback ksstrokes kslgstrokes ksfeedback)
  list(APPEND data_files ${strokes}.ind ${strokes}.dat)
endforeach()
list(APPEND data_files brushmark.htc)

foreach(name IN LISTS data_files)
  if(NOT EXISTS ${DATA_DIR}/${name})
    message(FATAL_ERROR "The setup folder needs ${DATA_DIR}/${name}: make the native tree's data first "
                        "(cmake --build build/native --target data).")
  endif()
endforeach()
file(GLOB set_inis ${SETS_DIR}/*.ini)
if(NOT set_inis)
  message(FATAL_ERROR "The setup folder needs the lesson sets in ${SETS_DIR}: make the native tree's data first.")
endif()

file(MAKE_DIRECTORY ${SETUP_DIR})
function(copy_in from)
  get_filename_component(name ${from} NAME)
  file(COPY_FILE ${from} ${SETUP_DIR}/${name} ONLY_IF_DIFFERENT)
endfunction()

copy_in(${TIDEMARK})
copy_in(${PROGRAM})
foreach(name IN LISTS data_files)
  copy_in(${DATA_DIR}/${name})
endforeach()
file(GLOB set_files ${SETS_DIR}/*.ini ${SETS_DIR}/*.kf ${SETS_DIR}/*.gb ${SETS_DIR}/*.b5 ${SETS_DIR}/*.euk)
foreach(file IN LISTS set_files)
  copy_in(${file})
endforeach()

get_filename_component(program_name ${PROGRAM} NAME)
list(JOIN data_files ", " data_list)
set(ini "[CEAppManager]\r\nVersion = 1.0\r\nComponent = Brushmark PPC\r\n\r\n[Brushmark PPC]\r\n")
string(APPEND ini "Description = Brushmark, flash cards for kanji, with its fonts, stroke data and help\r\n")
string(APPEND ini "InstallDir = \\Windows\\Start Menu\\Programs\\Tollivane\\Brushmark\r\n")
string(APPEND ini "ProgramFiles = ${program_name}\r\nDataFiles = ${data_list}\r\n")
file(WRITE ${SETUP_DIR}/Brushmark.ini.new "${ini}")
file(COPY_FILE ${SETUP_DIR}/Brushmark.ini.new ${SETUP_DIR}/Brushmark.ini ONLY_IF_DIFFERENT)
file(REMOVE ${SETUP_DIR}/Brushmark.ini.new)
