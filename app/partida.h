#pragma once

#include "ui/ambiente.h"

class QApplication;

// Start-up: the application-wide settings, the main window, the event loop. Returns the exit code:
// 0 after the window is closed, 1 when the window could not open its sockets.
int Project1(QApplication &aplicacao, Ambiente ambiente = Ambiente::Padrao());

// The window's font: Tahoma at 8 points (11 pixels), or the closest font the machine has.
void ConfiguraFonte(QApplication &aplicacao);
