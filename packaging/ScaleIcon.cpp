// Renders the program's square pixel-art icon at a larger size for the hicolor theme. Sampling
// is nearest-neighbour, so every source pixel becomes a sharp block instead of a blur.
//   vantrel_scale_icon SOURCE.png SIZE TARGET.png

#include <cstdio>

#include <QImage>
#include <QString>

int main(int argc, char* argv[]) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s SOURCE.png SIZE TARGET.png\n", argv[0]);
        return 2;
    }
    const QImage source(QString::fromLocal8Bit(argv[1]));
    if (source.isNull() || source.width() != source.height()) {
        std::fprintf(stderr, "%s: not a square picture\n", argv[1]);
        return 1;
    }
    bool isNumber = false;
    const int size = QString::fromLocal8Bit(argv[2]).toInt(&isNumber);
    if (!isNumber || size < source.width()) {
        std::fprintf(stderr, "%s: size must be at least %d\n", argv[2], source.width());
        return 2;
    }
    const QImage scaled = source.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (!scaled.save(QString::fromLocal8Bit(argv[3]), "PNG")) {
        std::fprintf(stderr, "%s: cannot write\n", argv[3]);
        return 1;
    }
    return 0;
}
