#pragma once
#include "app/Application.h"

// Lets the quit sequence see the main window's running work and unsaved input.
void RegisterMainWindowActivities(Application* app);
