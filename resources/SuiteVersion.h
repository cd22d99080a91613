// The suite's product name and version, written here only: the version
// resource of every program and library (VersionInfo.rc2), the About boxes,
// the splash title and the distribution's package name take them from here.
#pragma once

#define SUITE_PRODUCT_NAME "Kaptura 99"
// The version as the About boxes show it, and as four numbers for the
// fixed part of the version resources.
#define SUITE_VERSION_TEXT "5.0"
#define SUITE_VERSION_NUMBERS 5, 0, 0, 0
