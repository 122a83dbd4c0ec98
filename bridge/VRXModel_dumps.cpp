// The dumps of a request: the active entities before the request, the entity table after the
// solve, and every edge vertex after the write-back, each into its own file beside the log.
#include <ctime>
#include <sstream>
#include <string>

#include "bridge/VRXEntity.h"
#include "bridge/VRXGeneral.h"
#include "bridge/VRXModel.h"
#include "bridge/VRXOutput.h"
#include "bridge/VRXRuby.h"
#include "bridge/VRXUpdate.h"

namespace {

int entityId(VALUE entity) { return static_cast<int>(VRXRuby::toLong(VRXRuby::call(entity, "entityID"))); }

// "  ent Type= ", "  EntN= " and " Attr QNTID=  " of one host object.
void printFields(std::ostream& out, VALUE entity) {
  out << "  ent Type= " << VRXRuby::toText(VRXRuby::call(entity, "typename")) << "  EntN= " << entityId(entity)
      << " Attr QNTID=  " << VRXGeneral::getQNT3DId(entity);
}

// The title must end with the label for x, since only the y and z labels are written here.
void printXYZ(std::ostream& out, char const* title, VALUE point) {
  out << title << VRXRuby::toDouble(VRXRuby::call(point, "x")) << "  y= " << VRXRuby::toDouble(VRXRuby::call(point, "y"))
      << "  z= " << VRXRuby::toDouble(VRXRuby::call(point, "z"));
}

}  // namespace

// The text of all elements gathers in memory and reaches the file in one write at the end, so the
// time noted for the step includes that write.
void VRXModel::dumpFull(std::string const& stem) {
  long const start = std::clock();
  VRXOutput::VRXLogMessage("\n\n Srart FullDump \n\n");
  std::ostringstream out = VRXOutput::textStream();
  // An erased element answers nothing else: it is left out, as the passes leave it out.
  forEachValidElement([&out](long i, VALUE entity) {
    out << "\n\n ent N=" << i;
    printFields(out, entity);
    if (VRXGeneral::VRXgetEntityType(entity) != VRXGeneral::EDGE) {
      return;
    }
    VALUE const curve = VRXRuby::call(entity, "curve");
    // An edge on a curve is described by that curve instead of its ends, and the cylinder test is
    // made only for an edge without a curve. Both ends are listed only when neither case applies.
    if (!NIL_P(curve)) {
      out << "\n          ";
      printFields(out, curve);
    } else if (VRXGeneral::VRXcheckIfEdgeOnCylinder(entity)) {
      out << "        On cylinder edge!!";
    } else {
      for (char const* end : {"start", "end"}) {
        out << "\n          " << end;
        printFields(out, VRXRuby::call(entity, end));
      }
    }
  });
  VRXOutput::VRXwriteFile(VRXOutput::VRXgetOutputFilePath(stem, model_.get()), out.str(), true);
  VRXOutput::VRXLogMessage("\n\n End FullDump \n\n");
  appendStep("Full Dump : ", ticksSince(start));
}

// Unlike the other two dumps, this one writes piece by piece, because each entity prints itself to
// the path. The path is therefore first written with empty text, before any slot adds to it.
void VRXModel::dump(std::string const& stem) {
  long const start = std::clock();
  std::string const path = VRXOutput::VRXgetOutputFilePath(stem, model_.get());
  VRXOutput::VRXwriteFile(path, std::string(), true);
  for (unsigned int slot = 0; slot < entities_.size() && !VRXRuby::failed(); ++slot) {
    // Empty slots are skipped but still counted, so the printed number stays the index in the
    // entity table.
    if (entities_[slot]) {
      std::ostringstream out = VRXOutput::textStream();
      out << "\n\n " << slot << " ";
      // The slot number has to be in the file before the entity prints itself there, or it would
      // follow the text it heads.
      VRXOutput::VRXwriteFile(path, out.str(), false);
      entities_[slot]->print(path, context_);
    }
  }
  appendStep(" Dump: ", ticksSince(start));
}

// Vertices are reached through their edges, so a shared one comes up several times; a mark on the
// vertex keeps it to one entry. Two edges meeting at a corner give N=0 and N=1 from the first edge
// and only N=2 from the second.
void VRXModel::dumpOnlyVertices(std::string const& stem) {
  long const start = std::clock();
  VRXOutput::VRXLogMessage("\n\n Srart dumpOnlyVertices \n\n");
  std::ostringstream out = VRXOutput::textStream();
  long count = 0;
  long failed = 0;
  forEachValidElement([&](long, VALUE edge) {
    if (VRXGeneral::VRXgetEntityType(edge) != VRXGeneral::EDGE) {
      return;
    }
    for (char const* end : {"start", "end"}) {
      VALUE const vertex = VRXRuby::call(edge, end);
      if (VRXGeneral::getAttribute(vertex, "OnlyVerticesPrinted", Qfalse) != Qfalse) {
        continue;
      }
      // Marked before the handle is looked at, so that a vertex without one is also listed just
      // once.
      VRXGeneral::setAttribute(vertex, "OnlyVerticesPrinted", Qtrue);
      QNT3DObject const handle = VRXGeneral::getQNT3DId(vertex);
      out << "\n N=" << count++ << "  " << VRXGeneral::VRXgetEntityTypeName(vertex) << "  ent_id=  " << entityId(vertex)
          << "  QNT_id= " << handle << "  ";
      // With no solver point there is nothing to compare: the entry ends after its ids, numbered
      // but not counted as failed.
      if (handle == 0) {
        continue;
      }
      VALUE const position = VRXRuby::call(vertex, "position");
      if (VRXUpdate::VRXcheckIfPointIsOnDestinationPlase(context_, position, handle)) {
        out << "   ON Place";
      } else {
        out << "   FAILED place!!!";
        ++failed;
      }
      printXYZ(out, "\n\n            old(SkUp):  point:  x= ", position);
      printXYZ(out, "\n            new(QNT3D): point:  x= ", VRXGeneral::VRXgetPoint3dFromQNTPoint(context_, handle));
      out << "\n";
    }
  });
  out << "\n\n Count Vertises with failed position: " << failed;
  VRXOutput::VRXwriteFile(VRXOutput::VRXgetOutputFilePath(stem, model_.get()), out.str(), true);
  // The marks sit on the host's vertices and outlast this call; left set, they would make the next
  // dump pass over these vertices.
  forEachValidElement([](long, VALUE edge) {
    if (VRXGeneral::VRXgetEntityType(edge) == VRXGeneral::EDGE) {
      VRXGeneral::setAttribute(VRXRuby::call(edge, "start"), "OnlyVerticesPrinted", Qfalse);
      VRXGeneral::setAttribute(VRXRuby::call(edge, "end"), "OnlyVerticesPrinted", Qfalse);
    }
  });
  VRXOutput::VRXLogMessage("\n\n Srart dumpOnlyVertices \n\n");
  appendStep(" Dump vertices: ", ticksSince(start));
}
