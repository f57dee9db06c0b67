#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes sure a print system is there for the printing tests: starts cupsd when
# it is not running, adds the PDF queue "veltara-pdf" (cups-pdf writes each job
# as a PDF file) and has CUPS keep the files of finished jobs, so the tests can
# read exactly what the program sent. The queue becomes the default printer
# only where there is no default yet; the tests name it through PRINTER, so a
# developer's own printer never gets their pages.
#
#   scripts/setup_printer.sh        (./dev test runs it; needs root or sudo)
set -euo pipefail

QUEUE=veltara-pdf
PPD=lsb/usr/cups-pdf/CUPS-PDF_opt.ppd
sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)

scheduler_running() { lpstat -r 2>/dev/null | grep -q 'scheduler is running'; }

wait_for_scheduler() {
  for _ in $(seq 1 100); do
    scheduler_running && return 0
    sleep 0.1
  done
  echo "setup_printer: cupsd did not start" >&2
  return 1
}

if ! scheduler_running; then
  # A desktop machine starts it as a service; a container or CI machine has
  # no service manager, so the daemon is started directly.
  if command -v systemctl >/dev/null && systemctl is-system-running >/dev/null 2>&1; then
    "${sudo[@]}" systemctl start cups
  else
    "${sudo[@]}" cupsd
  fi
  wait_for_scheduler
fi

if ! cupsctl 2>/dev/null | grep -qi '^PreserveJobFiles=yes'; then
  "${sudo[@]}" cupsctl PreserveJobFiles=Yes  # restarts the scheduler
  sleep 0.5
  wait_for_scheduler
fi

if ! lpstat -p "$QUEUE" >/dev/null 2>&1; then
  # lpadmin warns that drivers are deprecated; cups-pdf ships only this kind.
  "${sudo[@]}" lpadmin -p "$QUEUE" -E -v cups-pdf:/ -m "$PPD" 2>&1 | grep -v 'deprecated' >&2 || true
  lpstat -p "$QUEUE" >/dev/null
fi
# "system default destination: NAME" when there is one; with none, lpstat says
# "no system default destination", which must not count as one.
if ! lpstat -d 2>/dev/null | grep -q '^system default destination: '; then
  "${sudo[@]}" lpadmin -d "$QUEUE"
fi
