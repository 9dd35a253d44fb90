/*
 * Prints the program name and its build version on standard output, then returns exit code zero.
 */
#include <cstdio>

#include "cli/comandos.h"
#include "contabil_version.h"

namespace cli {

int comandoVersao(Contexto&) {
    std::printf("contabil-cli %s\n", CONTABIL_VERSION);
    return 0;
}

}  // namespace cli
