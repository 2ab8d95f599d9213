/*
 * Program entry: creates the Qt application and returns the exit code Project1 gives.
 */
#include "app/partida.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication aplicacao(argc, argv);
    return Project1(aplicacao);
}
