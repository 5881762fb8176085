/*
 * Builds the remembering probe on top of the child probe, which must exist first, and leaves both
 * empty when no checker is found.
 */
#include "system/program_model_probe.h"

#include "common/data_files.h"
#include "core/sherpa_version.h"

namespace pellomar {

ProgramModelProbe::ProgramModelProbe(const std::filesystem::path& cacheFolder)
    : child_(ChildModelProbe::forThisProgram()) {
  if (child_)
    remembered_.emplace(*child_, cacheFolder / data_files::modelChecks, sherpaOnnxVersion());
}

}  // namespace pellomar
