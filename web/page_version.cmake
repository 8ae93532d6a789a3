# Makes the web page's index.html and service worker (sw.js) in PAGE_DIR from the templates INDEX
# and WORKER. The page's version is a digest of every file of the page and of the templates;
# index.html names the files of VERSIONED (the programs' scripts and what they load) with
# ?v=<version>, and the worker lists every file with its SHA-256, to keep as one set.
#   cmake -DPAGE_DIR=... -DINDEX=... -DWORKER=... -DVERSIONED=<files> -DFILES=<files> -P page_version.cmake
# with | between the files of a list.
string(REPLACE "|" ";" VERSIONED "${VERSIONED}")
string(REPLACE "|" ";" FILES "${FILES}")
set(listing "")
foreach(file ${VERSIONED} ${FILES} ${INDEX} ${WORKER})
  file(SHA256 ${file} digest)
  file(RELATIVE_PATH name ${PAGE_DIR} ${file})
  string(APPEND listing "${name} ${digest}\n")
endforeach()
string(SHA256 version "${listing}")
string(SUBSTRING "${version}" 0 16 PAGE_VERSION)
configure_file(${INDEX} ${PAGE_DIR}/index.html @ONLY)

file(SHA256 ${PAGE_DIR}/index.html digest)
set(entries "[\"index.html\", \"${digest}\"]")
foreach(file ${VERSIONED} ${FILES})
  file(SHA256 ${file} digest)
  file(RELATIVE_PATH name ${PAGE_DIR} ${file})
  list(FIND VERSIONED ${file} versioned)
  if(versioned GREATER_EQUAL 0)
    set(name "${name}?v=${PAGE_VERSION}")
  endif()
  string(APPEND entries ",\n  [\"${name}\", \"${digest}\"]")
endforeach()
set(PAGE_FILES "[\n  ${entries},\n]")
configure_file(${WORKER} ${PAGE_DIR}/sw.js @ONLY)
