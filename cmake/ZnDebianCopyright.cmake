# Writes the Debian copyright file of the package (machine-readable format 1.0) from the licence
# at the top of the tree: every line of the licence text is indented by one blank, and an empty
# line becomes " .", as the format wants. Run with -DLICENSE=... -DOUTPUT=... -DHOLDER=...
# -DCONTACT=...
file(READ ${LICENSE} text)
# Whole-text replacements only: a CMake list would split the lines at their semicolons.
string(REGEX REPLACE "[ \t]+\n" "\n" text "${text}")
string(REGEX REPLACE "^\n+" "" text "${text}")
string(REGEX REPLACE "\n+$" "" text "${text}")
string(REPLACE "\n" "\n " text " ${text}")
# Two passes: one leaves every other line of a run of empty lines.
foreach(pass 1 2)
  string(REPLACE "\n \n" "\n .\n" text "${text}")
endforeach()
file(WRITE ${OUTPUT}.new
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: zn410
Upstream-Contact: ${CONTACT}

Files: *
Copyright: ${HOLDER}
License: Apache-2.0

License: Apache-2.0
${text}
")
# Rewritten only when it changes, so the package is not rebuilt for nothing.
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
