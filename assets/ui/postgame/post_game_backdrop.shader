// The post-game backdrop: a vertical gradient from "_ColorBot" at the bottom through "_ColorMid" halfway up to
// "_ColorTop" at the top, each colour with its own alpha. The vertices carry their place in the rectangle, 0 to 1, as
// the second texture coordinates.
#pragma mode blend
#pragma property vec4 _ColorTop 1 1 1 1
#pragma property vec4 _ColorMid 1 1 1 1
#pragma property vec4 _ColorBot 1 1 1 1

vec4 Shade() {
    float height = clamp(vUv2.y, 0.0, 1.0);
    vec4 color = height < 0.5 ? mix(_ColorBot, _ColorMid, height * 2.0) : mix(_ColorMid, _ColorTop, height * 2.0 - 1.0);
    return Premultiply(color * vColor);
}
