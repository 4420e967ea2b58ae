/*
 * Turns the failure codes of renames and folder listings into sentences for the user. Each known
 * reason returns its own text from the switch; Other leaves it for the general sentence at the
 * end. The texts carry no final full stop.
 */
#include "fileops/RenameFailure.h"

#include "fileops/FileSystem.h"

std::string DescribeRenameFailure(RenameFailure failure, const std::string& oldName,
                                  const std::string& newName) {
    switch (failure) {
        case RenameFailure::TargetExists:
            return "a file named " + newName + " already exists; nothing was replaced";
        case RenameFailure::SourceMissing:
            return oldName + " is no longer in the folder";
        case RenameFailure::NameRefusedByDrive:
            return "this drive refuses the name " + newName;
        case RenameFailure::NameTooLong:
            return "name too long for this drive";
        case RenameFailure::NoPermission:
            return "no permission to rename in this folder";
        case RenameFailure::ReadOnlyDrive:
            return "the drive is read-only";
        case RenameFailure::NoSpace:
            return "no room left on the drive";
        case RenameFailure::InUse:
            return oldName + " is in use by another program";
        // Here newName is whatever second name the entry bears, which after a failed first step of
        // a two-step rename is the temporary name, not the one asked for.
        case RenameFailure::KeptBothNames:
            return oldName + " now also bears the name " + newName + "; remove one by hand";
        // newName must be the temporary name, which the rename result carries as OtherName;
        // passing the requested name would send the user looking for a file that does not exist.
        case RenameFailure::LeftUnderTemporaryName:
            return oldName + " was left under the temporary name " + newName +
                   "; neither its new name nor its old one could be given back";
        case RenameFailure::FolderWouldBeEmptied:
            return "this drive would lose what the folder " + oldName +
                   " holds if it were renamed; rename it on another system";
        case RenameFailure::Other:
            break;
    }
    return "the system refused to rename " + oldName;
}

std::string DescribeListingFailure(ListingFailure failure) {
    switch (failure) {
        case ListingFailure::NoPermission:
            return "cannot read the folder: no permission";
        case ListingFailure::NotFound:
            return "cannot read the folder: it is no longer there";
        case ListingFailure::NotAFolder:
            return "cannot read the folder: it is not a folder";
        case ListingFailure::Other:
            break;
    }
    // The general text speaks of the end of the folder because a listing can also break off after
    // some entries were read.
    return "cannot read the folder to its end";
}
