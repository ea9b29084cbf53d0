#!/bin/sh
# A CUPS queue "PDF" that prints to PDF files, for the end-to-end printing test, made the default
# queue so that a plain "|lp" prints too. Optional: when it cannot be set up, that test is skipped.
set -e
if [ "$(id -u)" = 0 ]; then sudo=""; else sudo="sudo"; fi
if ! command -v lp >/dev/null 2>&1 || ! dpkg -s printer-driver-cups-pdf >/dev/null 2>&1; then
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends \
    cups cups-client printer-driver-cups-pdf
fi
pgrep -x cupsd >/dev/null 2>&1 || $sudo cupsd
for i in 1 2 3 4 5 6 7 8 9 10; do lpstat -r >/dev/null 2>&1 && break; sleep 0.5; done
lpstat -p PDF >/dev/null 2>&1 ||
  $sudo lpadmin -p PDF -v cups-pdf:/ -E -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd
lpstat -d 2>/dev/null | grep -q ': PDF$' || $sudo lpadmin -d PDF
