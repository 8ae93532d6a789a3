# Copies a script of a package installed by npm into the page's folder with the package's name,
# version and licence at its head.
#   cmake -DPACKAGE=<node_modules/package> -DSCRIPT=<script in it> -DOUTPUT=<file> -P bundle_library.cmake
file(READ ${PACKAGE}/package.json manifest)
string(JSON name GET "${manifest}" name)
string(JSON version GET "${manifest}" version)
file(READ ${PACKAGE}/LICENSE license)
string(REPLACE "*/" "* /" license "${license}")
file(READ ${PACKAGE}/${SCRIPT} code)
file(WRITE ${OUTPUT} "/*! ${name} ${version}, from the npm registry\n\n${license}*/\n${code}")
