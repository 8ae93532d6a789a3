/*
 * Runs the arts program and passes the console chooser's result on as the exit status.
 */
#include "apps/console_choice.h"
#include "apps/programs.h"

int main() { return apps::RunOnBestConsole("PIPPINWOOD", apps::RunArtsTutor); }
