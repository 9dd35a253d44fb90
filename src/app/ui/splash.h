#pragma once

#include <memory>

class QSplashScreen;

namespace app {

// The borderless start-up window with the program's version fields, shown while the main
// window is being built.
std::unique_ptr<QSplashScreen> mostraSplash();

}  // namespace app
