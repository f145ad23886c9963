/*
 * Defines the global main-window pointer, null until start-up assigns it.
 */
#include "MainFormLink.h"

MainFormLink* gMainForm = nullptr;
