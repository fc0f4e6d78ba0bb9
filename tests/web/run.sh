#!/usr/bin/env bash
# The browser suite for CTest.
#   run.sh install BUNDLE             npm ci (offline first) when playwright-core is not the pinned one
#   run.sh DEVICE BUNDLE BACKEND      browser.test.js on one device (phone390, phone360, desktop540)
# Exits 77 (skipped) when BUNDLE holds no web build.
set -u
cd "$(dirname "$0")"
what=$1 bundle=$2
if [ ! -f "$bundle/index.html" ]; then
  echo "skipped: no web bundle at $bundle (scripts/build-web builds it)"
  exit 77
fi
command -v node >/dev/null || { echo "node is not installed"; exit 1; }
pinned() {
  node -e "const p=require('./package.json').dependencies['playwright-core'];
           process.exit(require('./node_modules/playwright-core/package.json').version === p ? 0 : 1)" 2>/dev/null
}
if [ "$what" = install ]; then
  pinned && { echo "playwright-core is installed"; exit 0; }
  exec npm ci --prefer-offline --no-audit --no-fund
fi
pinned || { echo "playwright-core is missing: run 'npm ci' in tests/web"; exit 1; }
CARROM_WEB_BUNDLE=$bundle CARROM_BACKEND=$3 CARROM_WEB_DEVICES=$what exec node --test --test-reporter=spec browser.test.js
