#include "common/Command.h"

// Each other file of this folder defines a SubCommand.
int main(int argc, char** argv) {
    return grix::RunSubCommand({.name = "grix-qa", .description = "Grix's QA tools.", .temporaryData = true}, argc,
                               argv);
}
