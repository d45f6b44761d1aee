# Reads the paths of sources, relative to src/, one a line.

BEGIN {
    # A layer includes itself and those of a lower rank. The client and the server do not know each other.
    addLayer("base", 1, "base")
    addLayer("engine", 2, "engine")
    addLayer("core", 3, "core")
    addLayer("logic", 4, "settings sdk messages content progress battle services progression platform features/logic")
    addLayer("server", 5, "server")
    # Inside the client, a folder includes itself and those before it: the menu framework and the shared widgets, the
    # battle views, effects and sound, the features' screens, and the composition root, which knows them all.
    addLayer("client", 5, "ui presentation features/screens app")
    addLayer("tools", 6, "tools")

    engineOnly = "^(SDL|GL/|GLES|EGL/|AL/|al[.]h|alc[.]h|alext[.]h|curl/)"
    # The client's root and loader, declared below the client so that each of its folders reaches them; only the
    # client and the tools, which run it, may.
    clientRoot = "^progression/(Globals|Loader)[.]h$"
}

function addLayer(layer, rank, folderList,    folders, count, i) {
    rankOf[layer] = rank
    count = split(folderList, folders, " ")
    for (i = 1; i <= count; i++) {
        layerOf[folders[i]] = layer
        placeOf[folders[i]] = i
    }
}

function folderOf(path,    parts) {
    split(path, parts, "/")
    if (parts[1] == "features") {
        return "features/" parts[3]
    }
    return path ~ /^battle\/definitions\// ? "content" : parts[1]
}

function complain(where, problem) {
    print "src/" where ": " problem
    failed = 1
}

function checkOwnInclude(path, where, header,    from, to) {
    from = folderOf(path)
    to = folderOf(header)
    if (!(to in layerOf) || header ~ /[.][.]/) {
        complain(where, "includes are written from src/: " header)
    } else if (layerOf[to] != layerOf[from] && rankOf[layerOf[to]] >= rankOf[layerOf[from]]) {
        complain(where, "the " layerOf[from] " layer may not include the " layerOf[to] " layer: " header)
    } else if (layerOf[from] == "logic" && layerOf[to] == "logic" && path ~ /[.]h$/ && placeOf[to] > placeOf[from]) {
        complain(where, "a header of " from " may not include one of " to " (declare the type forward): " header)
    } else if (layerOf[from] == "client" && layerOf[to] == "client" && placeOf[to] > placeOf[from]) {
        complain(where, folderName(from) " may not include " folderName(to) " (raise an event, or move the code up): " header)
    } else if (header ~ clientRoot && layerOf[from] != "client" && layerOf[from] != "tools") {
        complain(where, "only the client and the tools may include the client's root: " header)
    }
}

function folderName(folder) {
    return folder == "features/screens" ? "a feature's screens" : folder "/"
}

function checkSystemInclude(path, where, header) {
    if (header ~ engineOnly && layerOf[folderOf(path)] != "engine") {
        complain(where, "only the engine may include " header)
    } else if (header ~ /^boost\// && path ~ /[.]h$/) {
        complain(where, "Boost stays behind a .cpp: " header)
    } else if (header ~ /^boost\/json/ && path !~ /^base\//) {
        complain(where, "only base may include " header)
    }
}

!(folderOf($0) in layerOf) {
    complain($0, "belongs to no layer, and so is never built")
    next
}

{
    for (number = 1; (getline line < $0) > 0; number++) {
        # Spaces may stand before and after the "#" and after "include".
        if (match(line, /^[ \t]*#[ \t]*include[ \t]*["<][^">]+/)) {
            spec = substr(line, RSTART, RLENGTH)
            sub(/^[ \t]*#[ \t]*include[ \t]*/, "", spec)
            header = substr(spec, 2)
            # A header of our own in angle brackets is still one of ours: the layers hold for it too.
            if (substr(spec, 1, 1) == "<" && !(index(header, "/") > 0 && folderOf(header) in layerOf)) {
                checkSystemInclude($0, $0 ":" number, header)
            } else {
                checkOwnInclude($0, $0 ":" number, header)
            }
        }
    }
    close($0)
}

END {
    exit failed
}
