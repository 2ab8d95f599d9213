/*
 * Starts the Qt application and returns IniciaSitio's result as its exit code.
 */
#include "sitio/partidasitio.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication aplicacao(argc, argv);
    return IniciaSitio(aplicacao);
}
