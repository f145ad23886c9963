# The Qt headers most files include, precompiled once per build for the Qt
# libraries of src/ and once for the test programs. Not all of <QtWidgets>:
# every compile loads the whole precompiled header, and loading that larger
# one took longer than most files take to parse what they need beyond these.
# The program's build and the fuzz project (which builds the same libraries)
# both take the list from here.
set(FABRILO_QT_PCH_HEADERS <QAction> <QApplication> <QCheckBox> <QComboBox> <QDialog> <QEvent> <QFrame> <QImage>
    <QLabel> <QLineEdit> <QPainter> <QPushButton> <QTableView> <QVBoxLayout> <QWidget>)
