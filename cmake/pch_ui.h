#pragma once
#include "pch_engine.h"
#include <QtGui>
#include <QtWidgets>
