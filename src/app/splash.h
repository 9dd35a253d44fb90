#pragma once

#include <memory>

class QSplashScreen;

// The borderless start-up window with the program's version fields, shown while the main
// window is being built.
std::unique_ptr<QSplashScreen> mostraSplash();
