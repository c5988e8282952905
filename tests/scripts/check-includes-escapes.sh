#!/usr/bin/env bash
# scripts/check-includes over a small project of its own: the clean project passes; each include added
# below, one at a time, must make it fail and be named in what it prints.
#   check-includes-escapes.sh <path of scripts/check-includes>
set -euo pipefail
check=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

put() { # file, lines
    mkdir -p "$(dirname "$1")"
    local file=$1; shift
    printf '%s\n' "$@" >"$file"
}

clean_project() { # folder
    (
        cd "$1"
        put platform/Widget.h '#pragma once' '#include <QWidget>'
        put platform/Widget.cpp '#include "platform/Widget.h"'
        put core/UserModel.h '#pragma once'
        put core/UserModel.cpp '#include "core/UserModel.h"'
        put core/Session.h '#pragma once' '#include "platform/Widget.h"'
        put core/Session.cpp '#include "core/Session.h"' '#include "core/UserModel.h"'
        put core/Tool.cpp '#include "core/Session.h"' '#include <memory>'
        put account/AccountScreens.h '#pragma once' '#include "core/Session.h"'
        put account/login/Login.h '#pragma once' '#include "platform/Widget.h"'
        put account/login/Login.cpp '#include "Login.h"' '#include "account/AccountScreens.h"' '#include "chat/Chat.h"'
        put chat/Chat.h '#pragma once' '#include "core/Session.h"'
        put chat/store/Store.h '#pragma once'
        put chat/store/Store.cpp '#include "Store.h"' '#include "../Chat.h"'
        put medication/MedicationScreens.h '#pragma once' '#include "core/Session.h"'
        put medication/MedicationScreens.cpp '#include "MedicationScreens.h"' '#include "platform/Widget.h"'
        put medication/tab/Tab.cpp '#include "medication/MedicationScreens.h"' '#include "../../core/Session.h"'
        put measurements/MeasurementScreens.h '#pragma once'
        put measurements/home/Home.cpp '#include "measurements/MeasurementScreens.h"' \
            '#include "medication/MedicationScreens.h"'
        put app/main.cpp '#include "account/AccountScreens.h"' '#include "chat/Chat.h"' '#include "core/Session.h"'
        put resources/resources.cpp '#include <QtCore>'
        put testserver/TestServer.h '#pragma once' '#include <QHttpServer>'
        put testserver/demo/Demo.cpp '#include "../TestServer.h"'
        put tests/support/platform/Ui.h '#pragma once' '#include "platform/Widget.h"'
        put tests/support/Fixture.h '#pragma once' '#include "core/Session.h"' '#include "testserver/TestServer.h"' \
            '#include "tests/support/platform/Ui.h"'
        put tests/medication/tst_tab.cpp '#include "tests/support/Fixture.h"' '#include "core/UserModel.h"' \
            '#include "medication/MedicationScreens.h"' '#include "chat/store/Store.h"' '#include "tst_tab.moc"'
        put tests/platform/tst_widget.cpp '#include "tests/support/platform/Ui.h"' '#include "testserver/TestServer.h"'
        put bench/tab/bench_tab.cpp '#include "chat/store/Store.h"' '#include "testserver/TestServer.h"'
        # A build folder is not the sources.
        put build/CMakeCache.txt ''
        put build/moc_Widget.cpp '#include "../medication/tab/Tab.cpp"'
    )
}

failures=0
clean=$work/clean
mkdir -p "$clean"
clean_project "$clean"
if ! out=$(bash "$check" "$clean" 2>&1); then
    echo "FAIL: the clean project fails:"
    echo "$out"
    failures=$((failures + 1))
fi

# name | file | include added | what the check must print | a link made beside it (path>target), if any
escapes=(
    "a subsystem through <> in the platform|platform/Widget.cpp|#include <medication/MedicationScreens.h>|platform/Widget.cpp:2: platform must not include"
    "a relative path into another subsystem's inside|medication/MedicationScreens.cpp|#include \"../account/login/Login.h\"|medication/MedicationScreens.cpp:3: medication must not include"
    "the test server in a subsystem|measurements/home/Home.cpp|#include \"testserver/TestServer.h\"|measurements/home/Home.cpp:3: measurements must not include"
    "the current-user record beside it in core|core/Tool.cpp|#include \"UserModel.h\"|core/Tool.cpp:3: only the session reads the current-user record"
    "a top header that includes its includer back|chat/Chat.h|#include \"account/AccountScreens.h\"|chat -> account: chat/Chat.h:3: \"account/AccountScreens.h\""
    "another subsystem's inside through <> in app|app/main.cpp|#include <chat/store/Store.h>|app/main.cpp:4: app must not include"
    "a header found only through another include folder|medication/MedicationScreens.cpp|#include \"Login.h\"|medication/MedicationScreens.cpp:3: \"Login.h\" is found only through another include folder"
    "a project file that is not there|measurements/home/Home.cpp|#include \"account/login/Gone.h\"|measurements/home/Home.cpp:3: \"account/login/Gone.h\" names no file"
    "a climb out of the project|medication/tab/Tab.cpp|#include \"../../../outside/Secret.h\"|medication/tab/Tab.cpp:3: \"../../../outside/Secret.h\" climbs out"
    "an include by macro|core/Tool.cpp|#include MDV_HEADER|core/Tool.cpp:3: an include this check cannot read"
    "the core in a platform suite|tests/platform/tst_widget.cpp|#include \"core/Session.h\"|tests/platform/tst_widget.cpp:3: tests/platform must not include"
    "the application in the test server|testserver/demo/Demo.cpp|#include \"core/Session.h\"|testserver/demo/Demo.cpp:2: testserver must not include"
    "the test harness in a benchmark|bench/tab/bench_tab.cpp|#include \"tests/support/Fixture.h\"|bench/tab/bench_tab.cpp:3: bench/tab must not include"
    "a folder with no rule|tools/Tool.cpp|#include <QString>|tools/Tool.cpp: the folder tools has no include rule"
    "a link to another subsystem's inside|measurements/home/Home.cpp|#include \"Login.h\"|measurements/home/Login.h: a link among the sources|measurements/home/Login.h>../../account/login/Login.h"
)
for row in "${escapes[@]}"; do
    IFS='|' read -r name file include expected link <<<"$row"
    project=$work/escape
    rm -rf "$project"
    cp -R "$clean" "$project"
    mkdir -p "$project/$(dirname "$file")"
    printf '%s\n' "$include" >>"$project/$file"
    [ -z "$link" ] || ln -s "${link#*>}" "$project/${link%%>*}"
    if out=$(bash "$check" "$project" 2>&1); then
        echo "FAIL: $name: passes"
        failures=$((failures + 1))
    elif [[ $out != *"$expected"* ]]; then
        echo "FAIL: $name: does not print \"$expected\" but:"
        echo "$out"
        failures=$((failures + 1))
    else
        echo "PASS: $name"
    fi
done
[ $failures -eq 0 ] && echo "every escape is caught"
exit $((failures > 0))
