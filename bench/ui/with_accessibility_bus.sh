#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a program of the desktop window the way it runs while a screen reader is on: on a
# virtual X server, in a D-Bus session of its own with the AT-SPI accessibility bus
# started and switched on (org.a11y.Status IsEnabled), so that Qt's AT-SPI bridge becomes
# active. Needs dbus, at-spi2-core and xvfb.
#
#   bench/ui/with_accessibility_bus.sh build/bench/bench-window_accessible [ARGS...]
set -eu
if [ -z "${VIRELO_IN_A11Y_SESSION:-}" ]; then
  export VIRELO_IN_A11Y_SESSION=1
  exec dbus-run-session -- "$0" "$@"
fi
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
launcher=$!
trap 'kill "$launcher" 2>/dev/null || true' EXIT
# The launcher owns org.a11y.Bus once it is ready.
for _ in 1 2 3 4 5 6 7 8 9 10; do
  if dbus-send --session --dest=org.a11y.Bus --print-reply /org/a11y/bus \
       org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled variant:boolean:true \
       >/dev/null 2>&1; then
    break
  fi
  sleep 0.5
done
QT_QPA_PLATFORM=xcb xvfb-run -a "$@"
