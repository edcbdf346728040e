#!/usr/bin/env bash
# Crashes while saving, at a count that fits the test command: the saver killed with SIGKILL
# at random moments, then the disk full during the write (scripts/savekill.sh runs any count).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
exec bash "$root/scripts/savekill.sh" "${PAIRADISE_SAVEKILL_COUNT:-100}"
