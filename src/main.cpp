/*
 * Passes the command line and stdout to the driver; its result becomes the exit status.
 */
#include "driver/driver.h"

int main(int argc, char** argv) { return tavik::run(argc, argv, stdout); }
