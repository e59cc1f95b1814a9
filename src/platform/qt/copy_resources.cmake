# Copies the help library and the pictures beside the program, those that exist.
file(GLOB help_files ${SOURCE}/help/*.hlp)
if(help_files)
  file(COPY ${help_files} DESTINATION ${DESTINATION})
endif()
file(GLOB images ${SOURCE}/images/*.png)
if(images)
  file(COPY ${images} DESTINATION ${DESTINATION}/images)
endif()
