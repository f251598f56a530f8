#pragma once
#include "mainwindow/WMain.h"
