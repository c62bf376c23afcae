// The main window's message handler.
#pragma once
