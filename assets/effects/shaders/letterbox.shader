// The plane below a battle on tall screens: a vertex-colour gradient over everything else.
#pragma mode blend
#pragma property vec4 _Color 1 1 1 1

vec4 Shade() {
    return Premultiply(vColor * _Color);
}
