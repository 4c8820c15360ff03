#pragma once
// Precompiled for every test file: the window header and the test frameworks.
#include "pch_ui.h"
#include <gmock/gmock.h>
#include <gtest/gtest.h>
