// Loading and saving designs of 1,000 and 10,000 controls (labels, shapes,
// buttons, edits, nested panels): LoadBCFromStream into a base panel against
// Qt's QUiLoader loading the same widgets from an equivalent .ui file, and
// SaveBCToStream against a .ui writer over the loaded widgets (QXmlStreamWriter
// writing each widget's class, name and the meta-object properties that
// differ from a fresh widget of its class, as .ui files hold them). Then the
// peak memory that a loaded design of 10,000 controls adds, each side in a
// child process of its own.
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMetaProperty>
#include <QTemporaryDir>
#include <QWidget>
#include <QXmlStreamWriter>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>

#include "BenchSupport.h"
#include "designer/Planora.h"
#include "toolkit/controls/ExtCtrls.h"
#include "toolkit/controls/StdCtrls.h"

#ifdef PLANORA_HAVE_UITOOLS
#include <QUiLoader>
#endif

using namespace bench;

namespace {

// ---------------------------------------------------------------- the peer's file

void WriteRect(QXmlStreamWriter& X, const QRect& R) {
  X.writeStartElement("rect");
  X.writeTextElement("x", QString::number(R.x()));
  X.writeTextElement("y", QString::number(R.y()));
  X.writeTextElement("width", QString::number(R.width()));
  X.writeTextElement("height", QString::number(R.height()));
  X.writeEndElement();
}

// Kind names the element that wraps the value, such as string or enum, by which a .ui reader knows
// how to convert the text.
void WriteProperty(QXmlStreamWriter& X, const char* Name, const char* Kind, const QString& Value) {
  X.writeStartElement("property");
  X.writeAttribute("name", QLatin1String(Name));
  X.writeTextElement(QLatin1String(Kind), Value);
  X.writeEndElement();
}

// The .ui widget of one of our controls, with what lies on it.
void WriteUiWidget(QXmlStreamWriter& X, TControl* C) {
  const String Class = C->ClassName();
  // Panels and shapes both become QFrame, as does any class not listed; the frameShape written
  // further down tells the two apart.
  const char* UiClass = Class == "TLabel"    ? "QLabel"
                        : Class == "TButton" ? "QPushButton"
                        : Class == "TEdit"   ? "QLineEdit"
                                             : "QFrame";
  X.writeStartElement("widget");
  X.writeAttribute("class", QLatin1String(UiClass));
  X.writeAttribute("name", C->Name());
  X.writeStartElement("property");
  X.writeAttribute("name", "geometry");
  WriteRect(X, QRect(C->Left(), C->Top(), C->Width(), C->Height()));
  X.writeEndElement();
  if (Class == "TLabel" || Class == "TButton" || Class == "TEdit") WriteProperty(X, "text", "string", C->Caption());
  if (Class == "TPanel") {
    WriteProperty(X, "frameShape", "enum", "QFrame::Panel");
    WriteProperty(X, "frameShadow", "enum", "QFrame::Raised");
  }
  if (Class == "TShape") WriteProperty(X, "frameShape", "enum", "QFrame::Box");
  // Children are written while this widget's element is still open, because nesting is what
  // expresses parentage in a .ui file. It also makes their positions relative to this widget, as
  // Left and Top are.
  if (auto* W = qobject_cast<TWinControl*>(C))
    for (TControl* K : W->ControlList())
      if (!TPlanora::IsGrabHandle(K)) WriteUiWidget(X, K);
  X.writeEndElement();
}

// The base itself becomes the single top widget, so loading the result yields one widget with the
// whole design beneath it.
QByteArray UiFileOf(TWinControl* Base) {
  QByteArray Out;
  QXmlStreamWriter X(&Out);
  X.setAutoFormatting(true);
  X.writeStartDocument();
  X.writeStartElement("ui");
  X.writeAttribute("version", "4.0");
  X.writeTextElement("class", Base->Name());
  WriteUiWidget(X, Base);
  X.writeEndElement();
  X.writeEndDocument();
  return Out;
}

#ifdef PLANORA_HAVE_UITOOLS

// ---------------------------------------------------------------- the peer's writer

class TUiWriter {
 public:
  // The loader is held by reference and has to outlive the writer.
  explicit TUiWriter(QUiLoader& Loader) : FLoader(Loader) {}
  QByteArray Save(QWidget* Top) {
    QByteArray Out;
    QBuffer Buffer(&Out);
    Buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter X(&Buffer);
    X.setAutoFormatting(true);
    X.writeStartDocument();
    X.writeStartElement("ui");
    X.writeAttribute("version", "4.0");
    X.writeTextElement("class", Top->objectName());
    Write(X, Top);
    X.writeEndElement();
    X.writeEndDocument();
    return Out;
  }

 private:
  // Answers an untouched widget of the class M describes, against which Write compares property
  // values. It is created on first request and then kept, so only the first Save pays for creating
  // them and the median over several runs hardly sees it. The result is null when the loader
  // cannot create the class.
  QWidget* Pristine(const QMetaObject* M) {
    auto& P = FPristine[M];
    if (!P) P.reset(FLoader.createWidget(QLatin1String(M->className())));
    return P.get();
  }

  void WriteValue(QXmlStreamWriter& X, const QMetaProperty& P, const QVariant& V) {
    // Enums and flags are handled ahead of the type switch because they are written as scoped key
    // names, not as numbers.
    if (P.isEnumType()) {
      const QMetaEnum E = P.enumerator();
      const QString Scope = QLatin1String(E.scope()) + "::";
      if (P.isFlagType()) {
        // valueToKeys joins the set flags with a bar, so each key gets its scope separately:
        // "AlignLeft|AlignVCenter" becomes "Qt::AlignLeft|Qt::AlignVCenter".
        QStringList Keys = QString::fromLatin1(E.valueToKeys(V.toInt())).split('|');
        for (QString& K : Keys) K.prepend(Scope);
        X.writeTextElement("set", Keys.join('|'));
      } else {
        X.writeTextElement("enum", Scope + QLatin1String(E.valueToKey(V.toInt())));
      }
      return;
    }
    switch (V.userType()) {
      case QMetaType::Bool: X.writeTextElement("bool", V.toBool() ? "true" : "false"); break;
      case QMetaType::Int:
      case QMetaType::UInt: X.writeTextElement("number", V.toString()); break;
      case QMetaType::Double: X.writeTextElement("double", V.toString()); break;
      case QMetaType::QString: X.writeTextElement("string", V.toString()); break;
      case QMetaType::QRect: WriteRect(X, V.toRect()); break;
      case QMetaType::QSize:
        X.writeStartElement("size");
        X.writeTextElement("width", QString::number(V.toSize().width()));
        X.writeTextElement("height", QString::number(V.toSize().height()));
        X.writeEndElement();
        break;
      default: X.writeTextElement("string", V.toString()); break;
    }
  }

  void Write(QXmlStreamWriter& X, QWidget* W) {
    const QMetaObject* M = W->metaObject();
    X.writeStartElement("widget");
    X.writeAttribute("class", QLatin1String(M->className()));
    X.writeAttribute("name", W->objectName());
    QWidget* Fresh = Pristine(M);
    for (int I = 0; I < M->propertyCount(); ++I) {
      const QMetaProperty P = M->property(I);
      // The object name is left out here because it is already written as the widget's name
      // attribute.
      if (!P.isWritable() || !P.isDesignable() || !P.isStored() || qstrcmp(P.name(), "objectName") == 0) continue;
      const QVariant V = P.read(W);
      // Without a fresh widget to compare with, every valid value that passed the filter above is
      // written.
      if (!V.isValid() || (Fresh && V == P.read(Fresh))) continue;
      X.writeStartElement("property");
      X.writeAttribute("name", QLatin1String(P.name()));
      WriteValue(X, P, V);
      X.writeEndElement();
    }
    // Looks at direct children only, and the recursion reaches the rest. Children that are not
    // widgets are passed over.
    for (QObject* O : W->children())
      if (O->isWidgetType()) Write(X, static_cast<QWidget*>(O));
    X.writeEndElement();
  }

  QUiLoader& FLoader;
  // Owns the comparison widgets, which have no parent and are destroyed with the writer.
  std::map<const QMetaObject*, std::unique_ptr<QWidget>> FPristine;
};

// W itself is not counted, so the count for a loaded top widget can be compared directly with the
// number of controls asked for.
int CountWidgets(QWidget* W) {
  int N = 0;
  for (QObject* O : W->children())
    if (O->isWidgetType()) N += 1 + CountWidgets(static_cast<QWidget*>(O));
  return N;
}

#endif

// ---------------------------------------------------------------- children for memory

int MemoryChild(const char* Side, const char* File) {
  // Each side prints its figure through ChildValue and exits with 0. An exit code of 1 makes
  // RunChild answer -1 in the parent, so an incomplete load never passes for a small memory
  // figure.
  if (std::strcmp(Side, "ours") == 0) {
    TBoard B;
    // Taken once the board stands, so the application and the empty form are not charged to the
    // design. Subtracting it from the peak, not from the final resident size, also counts memory
    // the load used only for a while.
    const double Before = ResidentMiB();
    B.Designer->LoadBCFromFile(QString::fromLocal8Bit(File));
    Settle();
    if (CountControls(B.Base) < 10000) return 1;
    ChildValue(PeakMiB() - Before);
    return 0;
  }
#ifdef PLANORA_HAVE_UITOOLS
  // No designer here, so that the peer's figure does not carry one.
  TBoard B(false);
  QUiLoader Loader;
  QFile F(QString::fromLocal8Bit(File));
  if (!F.open(QIODevice::ReadOnly)) return 1;
  const double Before = ResidentMiB();
  QWidget* Top = Loader.load(&F, B.Base->Widget());
  if (!Top) return 1;
  // A widget added to a parent that is already visible stays hidden until shown, so this brings
  // the peer's design on screen as well.
  Top->show();
  Settle();
  if (CountWidgets(Top) < 10000) return 1;
  ChildValue(PeakMiB() - Before);
  return 0;
#else
  return 1;
#endif
}

}  // namespace

int main(int argc, char** argv) {
  StartApplication(argc, argv);
  // Child mode: main starts this same program again with the flag, the side and the file. It comes
  // after StartApplication because the child builds forms too.
  if (argc > 3 && std::strcmp(argv[1], "--memory") == 0) return MemoryChild(argv[2], argv[3]);
#ifndef PLANORA_HAVE_UITOOLS
  // A row without its peer's figure is no measurement.
  std::fprintf(stderr,
               "designfiles: built without Qt's UiTools, so loading and saving have no peer (QUiLoader); "
               "run scripts/setup, which installs what CMake needs to find it, and build again\n");
  return 3;
#endif
  // Holds the design files the children read, and removes them when main returns. RunChild waits
  // for its child, so the files are still there while they are needed.
  QTemporaryDir Dir;
  for (int Count : {1000, 10000}) {
    // Both counts are odd, so the median is the true middle sample.
    const int Runs = Count >= 10000 ? 5 : 15;
    TMemoryStream Design;
    QByteArray Ui;
    double Save = 0, Load = 0;
    {
      TBoard B;
      BuildDesign(B.Form, B.Base, Count);
      Settle();
      Save = Median(Time(Runs, [&](int) {
        // Empties the stream before each save, so that after the last run Design holds one copy of
        // the design for the load below.
        Design.SetSize(0);
        B.Designer->SaveBCToStream(&Design);
      }));
      // Made from the same controls that were just saved, so both loaders get the same design.
      Ui = UiFileOf(B.Base);
    }
    {
      TBoard L;
      Load = Median(Time(
          Runs,
          [&](int) {
            // The save, and each load after it, leaves the position past the data, so every run
            // has to rewind.
            Design.SetPosition(0);
            L.Designer->LoadBCFromStream(&Design);
          },
          [&](int) {
            // Clearing happens in the untimed setup, so freeing the previous design is not charged
            // to the load. The last run's design stays in place for the count below.
            L.Designer->ClearBaseControl();
            Settle();
          }));
      if (CountControls(L.Base) != Count) Note("designfiles: our load lost controls");
    }
    double PeerLoad = 0, PeerSave = 0;
#ifdef PLANORA_HAVE_UITOOLS
    {
      TBoard P(false);
      QUiLoader Loader;
      QWidget* Top = nullptr;
      PeerLoad = Median(Time(
          Runs,
          [&](int) {
            QBuffer Buffer(&Ui);
            Buffer.open(QIODevice::ReadOnly);
            Top = Loader.load(&Buffer, P.Base->Widget());
            Top->show();
          },
          [&](int) {
            // Frees the previous run's widgets outside the timing; on the first run Top is null
            // and delete does nothing. The last tree survives for the count and for the save runs.
            delete Top;
            Top = nullptr;
            Settle();
          }));
      if (!Top || CountWidgets(Top) != Count) Note("designfiles: QUiLoader did not load every widget");
      TUiWriter Writer(Loader);
      PeerSave = Median(Time(Runs, [&](int) { Writer.Save(Top); }));
      delete Top;
    }
#endif
    char Work[96];
    std::snprintf(Work, sizeof Work, "load %d controls (peer: QUiLoader)", Count);
    // Time answers microseconds, and dividing both sides by 1000 turns them into milliseconds
    // without changing the ratio.
    Row(Work, Load / 1000, PeerLoad / 1000, "ms", 0.5);
    std::snprintf(Work, sizeof Work, "save %d controls (peer: .ui writer)", Count);
    Row(Work, Save / 1000, PeerSave / 1000, "ms", 0.5, "peer: QXmlStreamWriter, not QFormBuilder");
    if (Count == 10000) {
      const QString Ours = Dir.filePath("design.pnl"), Theirs = Dir.filePath("design.ui");
      Design.SaveToFile(Ours);
      QFile F(Theirs);
      F.open(QIODevice::WriteOnly);
      F.write(Ui);
      F.close();
      // A process's peak never falls by itself, so each side gets a fresh process; measured here,
      // earlier loads would hide the figure. The design travels through files because the children
      // share no memory with this process.
      const double MemOurs = RunChild({"--memory", "ours", Ours.toStdString()});
      double MemPeer = 0;
#ifdef PLANORA_HAVE_UITOOLS
      MemPeer = RunChild({"--memory", "peer", Theirs.toStdString()});
#endif
      // With a target of 0 the row reports without a verdict. A failed child's -1 prints as a
      // dash, and the note says why.
      Row("peak memory added by a loaded design of 10000 controls (peer: QUiLoader)", MemOurs, MemPeer, "MiB", 0,
          MemOurs < 0 || MemPeer < 0 ? "a child failed" : "");
    }
  }
  return 0;
}
