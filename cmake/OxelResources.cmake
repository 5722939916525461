# Resources compiled at build time by tools/rc (oxelrc).
#
# oxel_resources(TARGET NAME name SCRIPTS files... [MESSAGES files...] [PROGRAM]
#                [INCLUDES dirs...] [DEFINES defs...])
#   Compiles the scripts (.rc) and message files (.mc) into one resource set embedded in
#   TARGET and registered under NAME (the module name: GetModuleHandle("NAME.dll")).
#   PROGRAM marks the program's own set (default for executables). The message files'
#   symbolic names go into <build>/resources/NAME_messages.h, on TARGET's include path as
#   "NAME_messages.h". The framework's headers (afxres.h, win32/Styles.h) are always on the
#   script's include path. For a static library the set is linked into every program that
#   links the library, so its registration is never dropped by the linker.
#
# oxel_resource_file(NAME name SCRIPTS files... [MESSAGES files...] [DESTINATION dir]
#                    [INCLUDES dirs...] [DEFINES defs...])
#   Compiles a set into the file DESTINATION/NAME.res (default: the current binary folder),
#   e.g. a language set "oxelDEU" that LoadLibrary("oxelDEU.DLL") opens beside the program.
#   Makes the target NAME_res; depend on it from the programs that load the file.

function(_oxel_rc_command output)
  cmake_parse_arguments(ARG "PROGRAM" "NAME;HEADER" "SCRIPTS;MESSAGES;INCLUDES;DEFINES" ${ARGN})
  set(args -o ${output} --name ${ARG_NAME} --depfile ${output}.d -I ${PROJECT_SOURCE_DIR}/platform/afx)
  if(ARG_PROGRAM)
    list(APPEND args --program)
  endif()
  set(outputs ${output})
  if(ARG_HEADER)
    list(APPEND args --header ${ARG_HEADER})
    list(APPEND outputs ${ARG_HEADER})
  endif()
  foreach(dir ${ARG_INCLUDES})
    get_filename_component(dir ${dir} ABSOLUTE)
    list(APPEND args -I ${dir})
  endforeach()
  foreach(def ${ARG_DEFINES})
    list(APPEND args -D ${def})
  endforeach()
  set(inputs)
  foreach(file ${ARG_SCRIPTS} ${ARG_MESSAGES})
    get_filename_component(file ${file} ABSOLUTE)
    list(APPEND inputs ${file})
  endforeach()
  add_custom_command(
    OUTPUT ${outputs}
    COMMAND oxelrc ${args} ${inputs}
    DEPENDS oxelrc ${inputs}
    DEPFILE ${output}.d
    COMMENT "Compiling resources ${ARG_NAME}"
    VERBATIM)
endfunction()

function(oxel_resources target)
  cmake_parse_arguments(ARG "PROGRAM" "NAME" "SCRIPTS;MESSAGES;INCLUDES;DEFINES" ${ARGN})
  if(NOT ARG_NAME)
    message(FATAL_ERROR "oxel_resources(${target}) needs NAME")
  endif()
  get_target_property(type ${target} TYPE)
  set(program ${ARG_PROGRAM})
  if(type STREQUAL "EXECUTABLE")
    set(program ON)
  endif()
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/resources)
  file(MAKE_DIRECTORY ${dir})
  # A second set of the same name (the program's, and its copy for the libraries' tests) gets
  # the target's name in its own.
  set(objects ${ARG_NAME}_resources)
  if(TARGET ${objects})
    set(objects ${target}_${ARG_NAME}_resources)
  endif()
  set(source ${dir}/${objects}.cpp)
  set(header_args)
  set(header)
  if(ARG_MESSAGES)
    set(header ${dir}/${ARG_NAME}_messages.h)
    set(header_args HEADER ${header})
  endif()
  set(program_flag)
  if(program)
    set(program_flag PROGRAM)
  endif()
  _oxel_rc_command(${source} NAME ${ARG_NAME} ${program_flag} ${header_args}
                   SCRIPTS ${ARG_SCRIPTS} MESSAGES ${ARG_MESSAGES}
                   INCLUDES ${ARG_INCLUDES} DEFINES ${ARG_DEFINES})
  add_library(${objects} OBJECT ${source} ${header})
  target_link_libraries(${objects} PRIVATE afx)
  if(type STREQUAL "STATIC_LIBRARY")
    # The objects themselves travel to every program that links the library.
    target_link_libraries(${objects} INTERFACE $<TARGET_OBJECTS:${objects}>)
    target_link_libraries(${target} PUBLIC ${objects})
  else()
    target_link_libraries(${target} PRIVATE ${objects})
  endif()
  target_include_directories(${target} PUBLIC ${dir})
endfunction()

function(oxel_resource_file)
  cmake_parse_arguments(ARG "" "NAME;DESTINATION" "SCRIPTS;MESSAGES;INCLUDES;DEFINES" ${ARGN})
  if(NOT ARG_DESTINATION)
    set(ARG_DESTINATION ${CMAKE_CURRENT_BINARY_DIR})
  endif()
  file(MAKE_DIRECTORY ${ARG_DESTINATION})
  set(output ${ARG_DESTINATION}/${ARG_NAME}.res)
  _oxel_rc_command(${output} NAME ${ARG_NAME}
                   SCRIPTS ${ARG_SCRIPTS} MESSAGES ${ARG_MESSAGES}
                   INCLUDES ${ARG_INCLUDES} DEFINES ${ARG_DEFINES})
  add_custom_target(${ARG_NAME}_res ALL DEPENDS ${output})
endfunction()
