# Copies the help library and the pictures beside the program, those that exist.
file(GLOB help_files ${SOURCE}/help/*)
if(help_files)
  file(COPY ${help_files} DESTINATION ${DESTINATION})
endif()
if(EXISTS ${SOURCE}/images)
  file(COPY ${SOURCE}/images DESTINATION ${DESTINATION})
endif()
