# Copies the shipped files beside the executable. The data files the program
# rewrites (price lists, products) are copied only when missing, so that a
# rebuild never overwrites what the user has changed.
#   cmake -DSRC=<data folder> -DDST=<executable folder> -P copy_data.cmake
file(GLOB shipped RELATIVE ${SRC} ${SRC}/*)
foreach(f ${shipped})
  if(f MATCHES "\\.qzl$" AND EXISTS ${DST}/${f})
    continue()
  endif()
  file(COPY ${SRC}/${f} DESTINATION ${DST})
endforeach()
